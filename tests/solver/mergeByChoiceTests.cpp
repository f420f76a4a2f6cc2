// What the solver knows of merges by choice before it pushes anything: gems
// that can never be pushed to one cell each leave a piece of their own, so
// the kinds that merge away in pairs must come out even with that many
// added. Checked on boards drawn here against the press-by-press search, and
// at every position of the seeded rooms against the true fewest pushes.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "drawnBoard.h"
#include "oracle/pressSearch.h"
#include "oracle/pushSpace.h"
#include "rules/cellKind.h"
#include "seededRooms.h"
#include "solver/bound/cuts/choosersApart.h"
#include "solver/bound/cuts/cutNoPairing.h"
#include "solver/bound/pushBound.h"
#include "solver/model/census.h"
#include "solver/model/grid.h"
#include "solver/solve.h"

namespace {

#ifndef ZENK_DIFFERENTIAL_SHARE
#define ZENK_DIFFERENTIAL_SHARE 1
#endif

// A drawn board with its grid, bound and census.
struct Drawn {
    explicit Drawn(const std::vector<std::string>& rows, unsigned allowedChoices = 0xF)
        : drawn(draw(rows)), grid(drawn.board), bound(grid, allowedChoices)
    {
        takeCensus(grid, drawn.board.cells, census);
    }
    int apart() const
    {
        return choosersApart(bound.distances(), bound.rules(), drawn.board.cells, census);
    }
    bool cut() const
    {
        return cutNoPairing(bound.distances(), bound.rules(), drawn.board.cells, census);
    }
    bool solvable() const
    {
        OracleOptions options;
        options.untilSolved = true;
        const OracleAnswer answer = searchByPresses(drawn.board, drawn.startCol, drawn.startRow, options);
        EXPECT_TRUE(answer.finished);
        return answer.solvable;
    }

    DrawnBoard drawn;
    Grid grid;
    PushBound bound;
    Census census;
};

// The gem in the corner never moves and the one on the bottom row never
// leaves it: they never meet, so the three gems take two runs of merges and
// leave two pieces, and the one disc can't come out even with two.
TEST(ChoosersApart, GemsThatNeverMeetLeaveAPieceEach)
{
    const Drawn apart({"######",
                       "#@..2#",
                       "#.2..#",
                       "#1...#",
                       "#..2.#",
                       "######"});
    EXPECT_EQ(apart.apart(), 2);
    EXPECT_TRUE(apart.cut());
    EXPECT_FALSE(apart.solvable());

    // The corner's gem one cell down the side can be pushed down to the
    // bottom row: all three can meet there, and the disc, away from the
    // wall, can follow what they leave.
    const Drawn together({"######",
                          "#@...#",
                          "#.2.2#",
                          "#.1..#",
                          "#..2.#",
                          "######"});
    EXPECT_EQ(together.apart(), 1);
    EXPECT_FALSE(together.cut());
    EXPECT_TRUE(together.solvable());
}

// The board a player drew in the editor: three discs and four gems, one gem
// in a corner and two on the bottom row. No answer came before the count
// saw that the gems leave two pieces at least.
TEST(ChoosersApart, DecidesTheEditorsBoardOfThreeDiscsAndFourGemsAtOnce)
{
    const Drawn board({"##############",
                       "#@..........2#",
                       "#.....1......#",
                       "#..2.........#",
                       "#.........1..#",
                       "#.....#......#",
                       "#.1..........#",
                       "#...........##",
                       "#...22.......#",
                       "##############"});
    EXPECT_EQ(board.apart(), 2);
    EXPECT_TRUE(board.cut());
    const SearchResult result = solve(board.drawn.board, 1, 1);
    EXPECT_FALSE(result.solvable);
    EXPECT_TRUE(result.complete);
}

// How often the gems that never meet were two or more, at how many of
// those positions the board could still be cleared, and at how many the
// no-pairing cut cut.
struct ApartTally {
    size_t apart = 0, clearable = 0, cut = 0;
};

// At every position `board` leads to: where the no-pairing cut cuts and
// gems that never meet are two or more, no push clears the board.
void checkEveryPosition(const Board& board, LevelStart start, ApartTally& tally)
{
    const PushSpace space(board, start.col, start.row, 0xF);
    const Grid grid(board);
    const PushBound bound(grid, 0xF);
    Census census;
    for (size_t i = 0; i < space.positions().size(); ++i) {
        if (space.cleared(i)) continue;
        const std::vector<int>& cells = space.positions()[i].cells;
        takeCensus(grid, cells, census);
        if (choosersApart(bound.distances(), bound.rules(), cells, census) < 2) continue;
        ++tally.apart;
        const bool dead = space.fewestPushes(i) == PushSpace::never;
        tally.clearable += !dead;
        if (!cutNoPairing(bound.distances(), bound.rules(), cells, census)) continue;
        ++tally.cut;
        Board position = board;
        position.cells = cells;
        EXPECT_TRUE(dead) << "cut a board that can be cleared:\n" << mapText(position);
        if (testing::Test::HasFailure()) return;
    }
}

TEST(ChoosersApart, CutsOnlyBoardsThatCantBeCleared)
{
    ApartTally tally;
    for (uint32_t seed = 0; seed < seededRoomCount; seed += ZENK_DIFFERENTIAL_SHARE) {
        const SeededRoom room = seededRoom(seed);
        SCOPED_TRACE("room " + std::to_string(seed) + ":\n" + describe(room));
        checkEveryPosition(room.board, room.start, tally);
        if (testing::Test::HasFailure()) return;
    }
    // Rooms where the count is all that matters: two gems on the top row,
    // two on the bottom, which never meet; each pair leaves a disc for a
    // disc from the middle to meet on its row.
    const std::vector<std::vector<std::string>> rooms = {
        {"######", "#2.2.#", "#.1..#", "#..1@#", "#2.2.#", "######"},
        {"#######", "#.2.2.#", "#.1...#", "#...1@#", "#2..2.#", "#######"},
    };
    for (const auto& rows : rooms) {
        const DrawnBoard drawn = draw(rows);
        SCOPED_TRACE(mapText(drawn.board));
        checkEveryPosition(drawn.board, {drawn.startCol, drawn.startRow}, tally);
        if (testing::Test::HasFailure()) return;
    }
    std::printf("gems apart at %zu positions, %zu of them can be cleared; %zu cut\n", tally.apart,
                tally.clearable, tally.cut);
    // Somewhere the count is all that stands between a board that can be
    // cleared and a cut, and somewhere it cuts.
    EXPECT_GT(tally.clearable, 0u);
    EXPECT_GT(tally.cut, 0u);
}

// Where a merge by choice may leave any kind but a gem, gems pair off: at
// every position of the seeded rooms, with each such kind alone, what the
// no-pairing cut cuts can't be cleared, and with an odd number of gems it
// cuts wherever every piece must merge.
TEST(ChoosersApart, GemsThatCantBecomeGemsAgainPairOff)
{
    size_t oddCut = 0, cut = 0;
    for (uint32_t seed = 0; seed < seededRoomCount; seed += ZENK_DIFFERENTIAL_SHARE) {
        const SeededRoom room = seededRoom(seed);
        for (unsigned allowed : {1u, 2u, 8u, 0xBu}) {
            SCOPED_TRACE("room " + std::to_string(seed) + ", choices " + std::to_string(allowed) +
                         ":\n" + describe(room));
            const PushSpace space(room.board, room.start.col, room.start.row, allowed);
            const Grid grid(room.board);
            const PushBound bound(grid, allowed);
            Census census;
            for (size_t i = 0; i < space.positions().size(); ++i) {
                if (space.cleared(i)) continue;
                const std::vector<int>& cells = space.positions()[i].cells;
                takeCensus(grid, cells, census);
                if (!cutNoPairing(bound.distances(), bound.rules(), cells, census)) continue;
                ++cut;
                int gems = 0;
                for (int piece : census.pieces) gems += cells[piece] == Piece2;
                oddCut += gems % 2;
                Board position = room.board;
                position.cells = cells;
                EXPECT_EQ(space.fewestPushes(i), PushSpace::never)
                    << "cut a board that can be cleared:\n" << mapText(position);
            }
            if (testing::Test::HasFailure()) return;
        }
    }
    EXPECT_GT(oddCut, 0u);
    EXPECT_GT(cut, oddCut);
}

}  // namespace
