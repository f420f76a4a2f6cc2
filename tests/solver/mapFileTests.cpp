/*
 * Tests the two text forms that the solver's tools exchange: map files, read into a Board, and
 * lines of moves, read into steps and written back or spelled out for a player. Most map tests
 * hand text straight to parseMapText; those for readMapFile cover what a file adds, such as a path
 * that can't be opened or the file's name in front of a complaint. Refused input must give a
 * message that says what is wrong.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "levels/mapFile.h"
#include "drawnBoard.h"
#include "solver/verdict/solutionText.h"

namespace {

TEST(MapFile, ReadsSizesAndCellsRowByRowWhateverTheWhitespace)
{
    Board board;
    std::string error;
    ASSERT_TRUE(parseMapText("3\t2\r\n6 6 6\n\n  6 -7 +6\n", board, error)) << error;
    EXPECT_EQ(board.sizeX, 3);
    EXPECT_EQ(board.sizeY, 2);
    EXPECT_EQ(board.cells, (std::vector<int>{6, 6, 6, 6, -7, 6}));
    // Cells lie row by row, so column 1 of row 1 is index 1 * 3 + 1 = 4. The parser takes -7
    // though no cell kind has that value: it checks that a number fits, not what it means.
    EXPECT_EQ(board.at(1, 1), -7);
}

struct BadMap {
    const char* name;
    const char* text;
    const char* complaint;  // part of the message that says what is wrong
};

class BadMapFile : public testing::TestWithParam<BadMap> {};

TEST_P(BadMapFile, IsRejectedWithAClearMessage)
{
    Board board;
    // A mark that no text below would set, to show that a failed parse doesn't write to the board.
    board.sizeX = 99;
    std::string error;
    EXPECT_FALSE(parseMapText(GetParam().text, board, error));
    EXPECT_NE(error.find(GetParam().complaint), std::string::npos) << error;
    EXPECT_EQ(board.sizeX, 99) << "a rejected file leaves the board alone";
}

// Some numbers sit just past a limit: 2147483648 is one more than an int holds, and 4294967310 is
// 2^32 + 14, which would pass for a width of 14 if cut to 32 bits. 100 x 31 makes 3100 cells, over
// the 3000 allowed. With 3000 x 3000 the complaint must be about the size, not the x after it.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadMapFile,
    testing::Values(BadMap{"empty", "", "two sizes"},
                    BadMap{"onlyOneSize", "14", "two sizes"},
                    BadMap{"tooFewCells", "2 2 6 6 6", "needs 4 cell values, the file holds 3"},
                    BadMap{"tooManyCells", "2 1 6 6 6", "needs 2 cell values, the file holds 3"},
                    BadMap{"wordForACell", "2 1 6 x", "column 1, row 0"},
                    BadMap{"halfANumber", "2 1 6 7a", "'7a'"},
                    BadMap{"loneSign", "2 1 6 -", "'-'"},
                    BadMap{"numberTooBig", "2 1 6 2147483648", "not a 32-bit integer"},
                    BadMap{"sizeTooBig", "4294967310 1 6", "sizeX"},
                    BadMap{"zeroSize", "0 5", "positive"},
                    BadMap{"negativeSize", "-3 2 6 6 6 6 6 6", "positive"},
                    BadMap{"moreCellsThanTheGameHolds", "100 31", "3000"},
                    BadMap{"sizesRefusedBeforeTheCells", "3000 3000 x", "holds more than the 3000 cells"},
                    BadMap{"endlessWordQuotedCutShort", "2 1 6 77777777777777777777777777777777777777",
                           "should be: '77777777777777777777777777777777\u2026'"}),
    [](const testing::TestParamInfo<BadMap>& info) { return info.param.name; });

TEST(MapFile, ReadsTheSmallestAndLargestIntegers)
{
    Board board;
    std::string error;
    ASSERT_TRUE(parseMapText("2 1 -2147483648 2147483647", board, error)) << error;
    // Written as a subtraction because 2147483648 doesn't fit an int, so the smallest value has no
    // plain int literal.
    EXPECT_EQ(board.cells[0], -2147483647 - 1);
    EXPECT_EQ(board.cells[1], 2147483647);
}

// The longest word read is 32 characters, zeros in front of a number too.
TEST(MapFile, ReadsANumberPaddedWithZerosToTheLongestWord)
{
    Board board;
    std::string error;
    ASSERT_TRUE(parseMapText("2 1 00000000000000000000000000000006 -0000000000000000000000000000007", board, error))
        << error;
    EXPECT_EQ(board.cells, (std::vector<int>{6, -7}));
}

TEST(MapFile, ReportsAFileThatCannotBeOpened)
{
    Board board;
    std::string error;
    EXPECT_FALSE(readMapFile("no/such/map_99.dat", board, error));
    EXPECT_NE(error.find("no/such/map_99.dat"), std::string::npos) << error;
}

TEST(MapFile, RefusesADirectory)
{
    Board board;
    std::string error;
    // On some platforms a directory opens like a file and fails only when read, so it needs a
    // message of its own.
    EXPECT_FALSE(readMapFile(testing::TempDir(), board, error));
    EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
}

TEST(MapFile, NamesTheFileWhenItsContentIsBad)
{
    const std::string path = testing::TempDir() + "zenk_bad_map.dat";
    std::ofstream(path) << "14 10\n6 6 6\n";
    Board board;
    std::string error;
    EXPECT_FALSE(readMapFile(path, board, error));
    // Searching backwards from position 0 can match only at the very start, so this asks that the
    // message begin with the path.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    std::remove(path.c_str());
}

TEST(MovesLine, WritesALetterPerStepAndTheChosenKindAfterAMerge)
{
    std::vector<Step> steps;
    ASSERT_TRUE(parseMovesLine("RRD2LU", steps));
    // Six characters make five steps: the 2 belongs to the D before it. A step without a digit has
    // the choice -1.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[2].direction, Direction::Down);
    EXPECT_EQ(steps[2].choice, 2);
    EXPECT_EQ(steps[3].choice, -1);
    EXPECT_EQ(movesLine(steps), "RRD2LU");
}

TEST(MovesLine, RejectsAnythingElse)
{
    std::vector<Step> steps;
    // In turn: a kind past 3, a digit before any step, two digits after one step, an unknown
    // letter, a small letter and a blank.
    for (const char* bad : {"R4", "2R", "RR12", "RX", "r", "R D"})
        EXPECT_FALSE(parseMovesLine(bad, steps)) << bad;
}

TEST(ReadableSolution, GroupsPressesAndCallsOutTheChoice)
{
    std::vector<Step> steps;
    // The two Downs aren't grouped as x2, since the player must choose a kind between them.
    ASSERT_TRUE(parseMovesLine("RRD1DLLL", steps));
    const std::string text = readableSolution(steps);
    EXPECT_EQ(text,
              "   1. Right x2\n"
              "   2. Down, then choose kind 1 (Up/Down to change it, Return to confirm)\n"
              "   3. Down\n"
              "   4. Left x3\n");
}

}  // namespace
