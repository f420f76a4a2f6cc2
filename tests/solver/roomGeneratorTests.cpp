/*
 * Checks the room generator and the drawing sessions by their results: sizes, contents, refusals,
 * repeatability and the text forms a board can take. The parameterized test scans generated boards
 * cell by cell over many seeds, while the other generator tests fix one seed or a list of refused
 * sizes. The session test walks the boards in order and compares each with its predecessor, so it
 * depends on their sequence. Tests share no state; every room, board and error string is local.
 */
#include <gtest/gtest.h>

#include "rules/cellKind.h"
#include "solver/model/grid.h"
#include "rooms/drawingSession.h"
#include "rooms/roomGenerator.h"

namespace {

// Width and height count the open cells inside the wall, not the grid, which stays 14 by 10 for
// every size.
struct RoomSize {
    int width, height, pieces;
};

class GeneratedRooms : public testing::TestWithParam<RoomSize> {};

TEST_P(GeneratedRooms, AreWalledInAndHoldWhatWasAskedFor)
{
    const RoomSize size = GetParam();
    // Gathered over all 50 seeds, since a single room need not hold every kind or a hole.
    int kindsSeen = 0, holesSeen = 0;
    for (uint32_t seed = 0; seed < 50; ++seed) {
        GeneratedRoom room;
        std::string error;
        ASSERT_TRUE(generateRoom(size.width, size.height, size.pieces, seed, room, error)) << error;
        const Board& board = room.board;
        // The bounds start beyond the opposite edges, so the first open cell sets all four.
        int open = 0, pieces = 0, left = 14, top = 10, right = -1, bottom = -1;
        for (int row = 0; row < board.sizeY; ++row)
            for (int col = 0; col < board.sizeX; ++col) {
                const int value = board.at(col, row);
                if (value == Wall) continue;
                ++open;
                left = std::min(left, col), right = std::max(right, col);
                top = std::min(top, row), bottom = std::max(bottom, row);
                if (isPiece(value)) {
                    ++pieces;
                    // One bit per kind: kinds 0 and 2 alone give binary 0101, and all four give
                    // 0xF.
                    kindsSeen |= 1 << value;
                }
                holesSeen += value == Hole;
            }
        // One rectangle of open cells, the size asked for.
        EXPECT_EQ(open, size.width * size.height);
        // The cell count alone would accept a ragged shape. With the bounding box also of the
        // asked size, no wall can stand inside the rectangle.
        EXPECT_EQ(right - left + 1, size.width);
        EXPECT_EQ(bottom - top + 1, size.height);
        EXPECT_EQ(pieces, size.pieces);
        EXPECT_EQ(board.sizeX, 14);
        EXPECT_EQ(board.sizeY, 10);
        EXPECT_TRUE(walledIn(Grid(board), board.index(room.start.col, room.start.row)));
        EXPECT_EQ(board.at(room.start.col, room.start.row), Floor);
    }
    // Over the seeds, every kind and some holes.
    if (size.pieces >= 4) {
        // Smaller rooms are exempt: the 2 by 2 case places one piece per seed.
        EXPECT_EQ(kindsSeen, 0xF);
    }
    EXPECT_GT(holesSeen, 0);
}

// The largest case, 12 by 8, fills the grid: one wall cell on each side makes 14 by 10.
INSTANTIATE_TEST_SUITE_P(Sizes, GeneratedRooms,
                         testing::Values(RoomSize{2, 2, 1}, RoomSize{4, 3, 5}, RoomSize{6, 5, 8},
                                         RoomSize{12, 8, 10}));

TEST(GeneratedRoom, IsTheSameForTheSameSeedAndDiffersForAnother)
{
    GeneratedRoom one, again, other;
    std::string error;
    ASSERT_TRUE(generateRoom(6, 5, 8, 7, one, error));
    ASSERT_TRUE(generateRoom(6, 5, 8, 7, again, error));
    ASSERT_TRUE(generateRoom(6, 5, 8, 8, other, error));
    EXPECT_EQ(one.board.cells, again.board.cells);
    EXPECT_EQ(one.start.col, again.start.col);
    EXPECT_EQ(one.start.row, again.start.row);
    EXPECT_NE(one.board.cells, other.board.cells);
}

TEST(GeneratedRoom, IsRefusedWhereItCannotFit)
{
    GeneratedRoom room;
    // In turn: wider than 12, taller than 8, no width, four pieces in four cells with none left
    // for the start, and no pieces at all.
    for (RoomSize size : {RoomSize{13, 4, 2}, RoomSize{4, 9, 2}, RoomSize{0, 3, 1},
                          RoomSize{2, 2, 4}, RoomSize{3, 3, 0}}) {
        // Fresh for each size, so a message left by an earlier refusal can't pass for this one.
        std::string error;
        EXPECT_FALSE(generateRoom(size.width, size.height, size.pieces, 1, room, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(GeneratedRoom, IsWrittenAsAMapFileThatReadsBack)
{
    GeneratedRoom room;
    std::string error;
    ASSERT_TRUE(generateRoom(5, 4, 6, 3, room, error));
    Board read;
    ASSERT_TRUE(parseMapText(mapText(room.board), read, error)) << error;
    EXPECT_EQ(read.sizeX, 14);
    EXPECT_EQ(read.sizeY, 10);
    EXPECT_EQ(read.cells, room.board.cells);
}

}  // namespace

namespace {

// Each board of a session is the one before with one floor cell changed,
// the first the editor's new level with one; the start stays free floor.
TEST(DrawingSession, EditsTheNewLevelOneCellAtATime)
{
    int pieces = 0, walls = 0, holes = 0, pairedKinds = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        const std::vector<GeneratedRoom> session = drawingSession(seed);
        ASSERT_EQ(session.size(), static_cast<size_t>(sessionEdits));
        Board before = session[0].board;
        // Recovers the blank level by clearing the first edit. This needs a first edit that is no
        // wall, as a wall would stay and the first board would then show no change.
        for (int& value : before.cells)
            if (value != Wall) value = Floor;
        int kindCount[4] = {0, 0, 0, 0};
        for (const GeneratedRoom& level : session) {
            EXPECT_EQ(level.start.col, 1);
            EXPECT_EQ(level.start.row, 1);
            EXPECT_EQ(level.board.at(1, 1), Floor);
            int changed = 0;
            for (size_t cell = 0; cell < before.cells.size(); ++cell) {
                if (level.board.cells[cell] == before.cells[cell]) continue;
                ++changed;
                // An edit lands only on floor, so nothing drawn earlier is replaced or erased.
                EXPECT_EQ(before.cells[cell], Floor);
                const int value = level.board.cells[cell];
                if (isPiece(value)) ++pieces, ++kindCount[value];
                walls += value == Wall;
                holes += value == Hole;
            }
            EXPECT_EQ(changed, 1);
            before = level.board;
        }
        // Counts of 3, 2, 1 and 0 add two here; 20 sessions can add 80 at most.
        for (int count : kindCount) pairedKinds += count >= 2;
    }
    // Mostly pieces, now and then a wall or a hole; kinds that come in pairs.
    EXPECT_GT(pieces, 20 * sessionEdits * 6 / 10);
    EXPECT_GT(walls, 0);
    EXPECT_GT(holes, 0);
    EXPECT_GT(pairedKinds, 20);
    // The same seed, the same boards, on every machine: the page's benchmark
    // draws these too.
    EXPECT_EQ(levelCode(drawingSession(1).back().board, {1, 1}),
              "666666666666666730727677777667777777777176670733777777766777777737777661777777"
              "77377667277777777776677777777777766777337777777666666666666666@1,1");
}

TEST(DrawingSession, WritesTheEditorsLevelCode)
{
    const GeneratedRoom first = drawingSession(1).front();
    const std::string code = levelCode(first.board, first.start);
    // One character for each of the 14 by 10 cells, then four for the start.
    ASSERT_EQ(code.size(), 140u + 4u);
    // Row by row, the 14 cells of the top wall and the left wall cell of the second row.
    EXPECT_EQ(code.substr(0, 15), "666666666666666");
    EXPECT_EQ(code.substr(140), "@1,1");
}

}  // namespace
