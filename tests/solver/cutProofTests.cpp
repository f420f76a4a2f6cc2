// The push bound and every cutting rule against the true fewest pushes, at
// every position the seeded rooms lead to (pushSpace.h, a search of its own
// that shares the rule table alone): a rule cuts only boards that can't be
// cleared, and the bound never counts more pushes than the fewest there are.
// A board a rule cuts is also handed to the press-by-press search, which
// must find no way to clear it either.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "drawnBoard.h"
#include "oracle/pressSearch.h"
#include "oracle/pushSpace.h"
#include "rules/cellKind.h"
#include "seededRooms.h"
#include "solver/model/census.h"
#include "solver/bound/cuts/cutClosedArea.h"
#include "solver/bound/cuts/cutFrozen.h"
#include "solver/bound/cuts/cutLonelyChoosers.h"
#include "solver/bound/cuts/cutNoPairing.h"
#include "solver/model/grid.h"
#include "solver/bound/pushBound.h"
#include "rooms/roomGenerator.h"

namespace {

// The sanitizer build takes every ZENK_DIFFERENTIAL_SHARE-th room.
#ifndef ZENK_DIFFERENTIAL_SHARE
#define ZENK_DIFFERENTIAL_SHARE 1
#endif

enum Rule { noPairing, frozen, closedArea, confinedLines, lonelyChoosers, ruleCount };
const char* const ruleNames[] = {"no pairing", "frozen pieces", "closed-off area",
                                 "pieces confined to a line",
                                 "pieces that merge by choice alone on their lines"};

struct Tally {
    size_t positions = 0, dead = 0, cut[ruleCount] = {}, cutByBound = 0;
    double boundSum = 0, truthSum = 0;
    size_t measured = 0, exact = 0;
};

bool cuts(Rule rule, const PushBound& bound, const std::vector<int>& cells, const Census& census,
          int figure)
{
    switch (rule) {
    case noPairing: return cutNoPairing(bound.distances(), bound.rules(), cells, census);
    case frozen: return cutFrozen(bound.held(), cells, census, figure);
    case closedArea: return cutClosedArea(bound.held(), cells, census, figure);
    case confinedLines: return cells[figure] != Wall && bound.lines().cut(cells, census);
    case lonelyChoosers:
        return cells[figure] != Wall &&
               cutLonelyChoosers(bound.lines(), bound.distances(), bound.rules(), cells, census);
    default: return false;
    }
}

std::string shown(const Board& board, const std::vector<int>& cells, int figure)
{
    Board position = board;
    position.cells = cells;
    return mapText(position) + "figure on column " + std::to_string(figure % board.sizeX) +
           ", row " + std::to_string(figure / board.sizeX);
}

// Every position of one room with one set of kinds a merge by choice may
// leave.
void prove(const SeededRoom& room, unsigned allowedChoices, Tally& tally)
{
    const Board& board = room.board;
    const PushSpace space(board, room.start.col, room.start.row, allowedChoices);
    const Grid grid(board);
    const PushBound bound(grid, allowedChoices);
    OracleOptions oracleOptions;
    oracleOptions.allowedChoices = allowedChoices;
    oracleOptions.untilSolved = true;
    Census census;
    int oracleChecks[ruleCount] = {};
    for (size_t i = 0; i < space.positions().size(); ++i) {
        if (space.cleared(i)) continue;
        const std::vector<int>& cells = space.positions()[i].cells;
        const int figure = space.positions()[i].figure;
        const uint32_t truth = space.fewestPushes(i);
        const bool dead = truth == PushSpace::never;
        SCOPED_TRACE("position:\n" + shown(board, cells, figure) + "\nfewest pushes " +
                     (dead ? std::string("none") : std::to_string(truth)));
        takeCensus(grid, cells, census);
        ++tally.positions;
        tally.dead += dead;
        for (int rule = 0; rule < ruleCount; ++rule) {
            if (!cuts(static_cast<Rule>(rule), bound, cells, census, figure)) continue;
            ++tally.cut[rule];
            EXPECT_TRUE(dead) << ruleNames[rule] << " cut a board that can be cleared";
            // The press-by-press search agrees, on a few boards of each rule.
            if (!dead || oracleChecks[rule]++ >= 2) continue;
            Board position = board;
            position.cells = cells;
            EXPECT_FALSE(searchByPresses(position, figure % board.sizeX, figure / board.sizeX,
                                         oracleOptions)
                             .solvable)
                << ruleNames[rule] << " cut a board the press-by-press search clears";
        }
        // The pairing alone, and the whole bound with and without the
        // figure's cell (without it only after a push, where the figure
        // stands on no piece).
        const int paired = bound.pairs()(cells, census);
        if (paired >= PushDistances::far) {
            EXPECT_TRUE(dead) << "the pairing found no way";
        } else if (!dead) {
            EXPECT_LE(static_cast<uint32_t>(paired), truth) << "the pairing overshot";
        }
        const bool standsOnPiece = isPiece(cells[figure]);
        for (const uint32_t value : {bound(cells, census, figure),
                                     standsOnPiece ? 0u : bound(cells, census)}) {
            if (value == noWay) {
                EXPECT_TRUE(dead) << "the bound gave up on a board that can be cleared";
            } else if (!dead) {
                EXPECT_LE(value, truth) << "the bound overshot";
            }
        }
        const uint32_t value = bound(cells, census, figure);
        tally.cutByBound += value == noWay;
        if (!dead && value != noWay) {
            tally.boundSum += value;
            tally.truthSum += truth;
            ++tally.measured;
            tally.exact += value == truth;
        }
        if (testing::Test::HasFailure()) return;
    }
}

TEST(CutProof, EveryCutAndTheBoundHoldAtEveryPositionOfTheSeededRooms)
{
    Tally tally;
    const unsigned choices[] = {0xF, 0, 1, 2, 4, 8};
    for (uint32_t seed = 0; seed < seededRoomCount; seed += ZENK_DIFFERENTIAL_SHARE) {
        const SeededRoom room = seededRoom(seed);
        for (unsigned allowed : {choices[0], choices[1 + seed % 5]}) {
            SCOPED_TRACE("room " + std::to_string(seed) + ", choices " + std::to_string(allowed) +
                         ":\n" + describe(room));
            prove(room, allowed, tally);
            if (testing::Test::HasFailure()) return;
        }
    }
    std::printf("%zu positions, %zu of them dead; cut: no pairing %zu, frozen %zu, closed-off "
                "area %zu, confined to a line %zu, alone on their lines %zu, by the whole bound %zu "
                "of them; bound %.3f "
                "against %.3f fewest pushes on average, exact at %zu of %zu\n",
                tally.positions, tally.dead, tally.cut[noPairing], tally.cut[frozen],
                tally.cut[closedArea], tally.cut[confinedLines], tally.cut[lonelyChoosers],
                tally.cutByBound, tally.boundSum / tally.measured,
                tally.truthSum / tally.measured, tally.exact, tally.measured);
    // The rooms are worth proving on: every rule cuts some boards.
    for (int rule = 0; rule < ruleCount; ++rule) EXPECT_GT(tally.cut[rule], 0u) << ruleNames[rule];
}

// Crowded rooms where gems merge in chains, and what they leave meets the
// pieces in pairs: the pairing lets what merges by choice leave meet half as
// many pieces as there are gems, at no more cost than their way there. Were
// that too few, the bound would overshoot some position here.
TEST(CutProof, TheBoundHoldsWhereGemsMergeInChains)
{
    Tally tally;
    // Each of the disc, the triangle and the square met by what two gems
    // leave: three times, with six gems.
    const DrawnBoard threeChains = draw({"#######", "#.221.#", "#@....#", "#.223.#", "#.....#",
                                         "#.220.#", "#######"});
    prove(SeededRoom{threeChains.board, LevelStart{threeChains.startCol, threeChains.startRow}},
          0xF, tally);
    for (uint32_t seed = 0; seed < gemRoomCount; seed += ZENK_DIFFERENTIAL_SHARE) {
        const SeededRoom room = gemRoom(seed);
        SCOPED_TRACE("gem room " + std::to_string(seed) + ":\n" + describe(room));
        prove(room, 0xF, tally);
        if (testing::Test::HasFailure()) return;
    }
    std::printf("%zu positions, %zu of them dead; bound %.3f against %.3f fewest pushes on "
                "average, exact at %zu of %zu\n",
                tally.positions, tally.dead, tally.boundSum / tally.measured,
                tally.truthSum / tally.measured, tally.exact, tally.measured);
    EXPECT_GT(tally.measured, 0u);
}

}  // namespace
