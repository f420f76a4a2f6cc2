#include <gtest/gtest.h>

#include <algorithm>

#include "drawnBoard.h"
#include "solver/roomGenerator.h"
#include "solver/verdict.h"

namespace {

// The rows drawn in the top left corner of a 14 x 10 board of walls.
DrawnBoard onFullBoard(const std::vector<std::string>& rows)
{
    std::vector<std::string> full(10, std::string(14, '#'));
    for (size_t row = 0; row < rows.size(); ++row) full[row].replace(0, rows[row].size(), rows[row]);
    return draw(full);
}

std::string verdictOn(const DrawnBoard& drawn)
{
    return verdictText(verdictReport(drawn.board, LevelStart{drawn.startCol, drawn.startRow}));
}

struct VerdictCase {
    const char* name;
    std::vector<std::string> rows;
    const char* verdict;
};

class Verdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(Verdict, SaysInWordsWhatTheLevelIs)
{
    EXPECT_EQ(verdictOn(onFullBoard(GetParam().rows)), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Verdict,
    testing::Values(
        VerdictCase{"solvable", {"#######", "#@.3.3#", "#######"}, "solvable in 3 steps"},
        // The two 2s must merge into a 3, to merge again with the 3.
        VerdictCase{"oneKindToChoose", {"#########", "#@.2.23.#", "#########"},
                    "solvable in 4 steps, choosing kind 3"},
        // The merged 2 goes into the hole, as any kind can.
        VerdictCase{"anyKind", {"########", "#@.2.2O#", "########"},
                    "solvable in 4 steps, choosing any kind"},
        // A choice the shortest solution makes but does not need.
        VerdictCase{"choiceNotNeeded", {"#######", "#@2.2O#", "#.....#", "#######"},
                    "solvable in 3 steps"},
        VerdictCase{"noSolution", {"######", "#@.0.#", "######"}, "no solution"},
        // The player can walk out through the gap on the left.
        VerdictCase{"gapInTheBorder", {"######", ".@.3.3#", "######"}, "not enclosed"},
        VerdictCase{"noPiece", {"#####", "#@..#", "#####"}, "no piece"},
        VerdictCase{"startOnAWall", {"#####", "#.3.3#", "#####"}, "the start is not on floor"}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

// Three 3s: two can vanish, the third never, which takes every position
// to find out.
// Three triangles and two holes, two kind-0 pieces whose merge makes a
// wall: nothing shows this room can't be cleared short of searching all of
// it.
const std::vector<std::string> noWayOut = {"#########", "#...@3..#", "#O.....0#", "#.3.0...#",
                                           "#..O..3.#", "#########"};

TEST(Verdict, GivesUpAtTheCapOnPositions)
{
    const DrawnBoard drawn = onFullBoard(noWayOut);
    SearchOptions options;
    options.findDeadEnds = false;
    options.exploreAll = true;
    options.stateLimit = 100;
    const LevelReport report =
        checkBoard(drawn.board, 0, LevelStart{drawn.startCol, drawn.startRow}, options);
    EXPECT_FALSE(report.complete);
    EXPECT_EQ(verdictText(report), "gave up after " + std::to_string(report.states) + " states");
    EXPECT_GE(report.states, 100u);
}

TEST(Verdict, GivesUpAtItsMemoryBudgetAndNotBefore)
{
    const DrawnBoard drawn = onFullBoard(noWayOut);
    const LevelStart start{drawn.startCol, drawn.startRow};
    const LevelReport tight = verdictReport(drawn.board, start, nullptr, 64 << 10);
    EXPECT_FALSE(tight.complete);
    EXPECT_EQ(verdictText(tight), "gave up after " + std::to_string(tight.states) + " states");
    EXPECT_EQ(verdictText(verdictReport(drawn.board, start)), "no solution");
}

TEST(Verdict, HearsHowManyPositionsAreStoredWhileItSearches)
{
    // Thousands of positions.
    const DrawnBoard drawn = onFullBoard(noWayOut);
    std::vector<size_t> heard;
    const LevelReport report = verdictReport(drawn.board, LevelStart{drawn.startCol, drawn.startRow},
                                             [&](size_t positions) { heard.push_back(positions); });
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_LE(heard.back(), report.states);
    EXPECT_EQ(verdictText(report), "no solution");
}

TEST(Verdict, FindsAGapOnlyAPieceReaches)
{
    // The player stays off the edge; the 3 can be pushed onto it.
    EXPECT_EQ(verdictOn(onFullBoard({"##############", "##########.@3.", "##############"})),
              "not enclosed");
}

// A room of few push positions whose fewest presses take many more
// positions to find: the count that ends the first look at every push
// position must not end that search too.
TEST(Verdict, DecidesARoomOfFewPushPositionsAndManyExactOnes)
{
    GeneratedRoom room;
    std::string error;
    ASSERT_TRUE(generateRoom(6, 6, 6, 10, room, error)) << error;
    const LevelReport report = verdictReport(room.board, room.start);
    EXPECT_TRUE(report.complete);
    EXPECT_EQ(verdictText(report), "solvable in 30 steps");
    EXPECT_GT(report.states, 16384u);
}

}  // namespace
