#include <gtest/gtest.h>

#include "rules/cellKind.h"
#include "solver/grid.h"
#include "solver/roomGenerator.h"

namespace {

struct RoomSize {
    int width, height, pieces;
};

class GeneratedRooms : public testing::TestWithParam<RoomSize> {};

TEST_P(GeneratedRooms, AreWalledInAndHoldWhatWasAskedFor)
{
    const RoomSize size = GetParam();
    int kindsSeen = 0, holesSeen = 0;
    for (uint32_t seed = 0; seed < 50; ++seed) {
        GeneratedRoom room;
        std::string error;
        ASSERT_TRUE(generateRoom(size.width, size.height, size.pieces, seed, room, error)) << error;
        const Board& board = room.board;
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
                    kindsSeen |= 1 << value;
                }
                holesSeen += value == Hole;
            }
        // One rectangle of open cells, the size asked for.
        EXPECT_EQ(open, size.width * size.height);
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
        EXPECT_EQ(kindsSeen, 0xF);
    }
    EXPECT_GT(holesSeen, 0);
}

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
    for (RoomSize size : {RoomSize{13, 4, 2}, RoomSize{4, 9, 2}, RoomSize{0, 3, 1},
                          RoomSize{2, 2, 4}, RoomSize{3, 3, 0}}) {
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
