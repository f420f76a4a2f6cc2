#include <gtest/gtest.h>

#include <algorithm>

#include "drawnBoard.h"
#include "rooms/roomGenerator.h"
#include "solver/replay.h"
#include "solver/verdict/verdict.h"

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
                    "solvable in 4 steps, choosing the triangle"},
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

std::string undecided(const std::string& positions)
{
    return "Could not decide within the memory this page may use (" + positions +
           " positions). More walls or fewer pieces decide sooner.";
}

// Five gems and a hole in a small room: no solution, which takes thousands
// of positions to find out.
const std::vector<std::string> gemsAndAHole = {"######", "#.2@.#", "#.22.#", "#2...#",
                                               "#O.2.#", "######"};

TEST(Verdict, GivesUpAtTheCapOnPositions)
{
    const DrawnBoard drawn = onFullBoard(gemsAndAHole);
    SearchOptions options;
    options.findDeadEnds = false;
    options.exploreAll = true;
    options.stateLimit = 100;
    const LevelReport report =
        checkBoard(drawn.board, 0, LevelStart{drawn.startCol, drawn.startRow}, options);
    EXPECT_FALSE(report.complete);
    EXPECT_EQ(verdictText(report), undecided(std::to_string(report.states)));
    EXPECT_GE(report.states, 100u);
}

TEST(Verdict, GivesUpAtItsMemoryBudgetAndNotBefore)
{
    const DrawnBoard drawn = onFullBoard(gemsAndAHole);
    const LevelStart start{drawn.startCol, drawn.startRow};
    const LevelReport tight = verdictReport(drawn.board, start, nullptr, 64 << 10);
    EXPECT_FALSE(tight.complete);
    EXPECT_EQ(verdictText(tight), undecided(std::to_string(tight.states)));
    EXPECT_EQ(verdictText(verdictReport(drawn.board, start)), "no solution");
}

TEST(Verdict, HearsHowManyPositionsAreStoredWhileItSearches)
{
    const DrawnBoard drawn = onFullBoard(gemsAndAHole);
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

// A seeded room that no search decided (40 million positions in 1.5 GB):
// the gem on the top row keeps to it behind a square, the other to the
// left column, so the two can never meet.
TEST(Verdict, FindsNoSolutionWherePiecesKeepToTheirLines)
{
    GeneratedRoom room;
    std::string error;
    ASSERT_TRUE(generateRoom(10, 7, 10, 1, room, error)) << error;
    const LevelReport report = verdictReport(room.board, room.start);
    EXPECT_EQ(verdictText(report), "no solution");
    EXPECT_LT(report.states, 1000u);
}

// A drawn room whose gems keep to lines: one alone on the top row, one
// alone on the bottom row, and one gem to send to either.
TEST(Verdict, FindsNoSolutionWhereGemsAloneOnTheirLinesOutnumberThoseToSend)
{
    const DrawnBoard drawn = draw({"##############", "#.......2....#", "#............#",
                                   "#........2...#", "#.1.1........#", "#............#",
                                   "#............#", "#.....3......#", "#1.2........3#",
                                   "##############"});
    const LevelReport report = verdictReport(drawn.board, LevelStart{1, 1});
    EXPECT_EQ(verdictText(report), "no solution");
    EXPECT_LT(report.states, 1000u);
}

// The open room a player draws first: two discs, two triangles, two
// squares, a hole and two stubs of wall.
const std::vector<std::string> openRoom = {
    "##############", "#@...........#", "#............#", "#......#1....#",
    "#............#", "#.1....3.....#", "#...O.3......#", "#.0......#...#",
    "#..........0.#", "##############"};

TEST(Verdict, SaysSolvableTheMomentItKnowsAndAtMostWhereTheBudgetEnds)
{
    const DrawnBoard drawn = draw(openRoom);
    const LevelStart start{drawn.startCol, drawn.startRow};
    std::vector<LevelReport> heard;
    const LevelReport final = verdictReport(drawn.board, start, nullptr, size_t{4} << 20,
                                            [&](const LevelReport& found) { heard.push_back(found); });
    // The first solution, then each shorter one as it is known (here the
    // first's pushes in a better order are one): every one clears the room.
    ASSERT_GE(heard.size(), 2u);
    for (size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE("solution " + std::to_string(i) + " heard");
        EXPECT_TRUE(heard[i].solvable);
        EXPECT_FALSE(heard[i].fewestProved);
        if (i > 0) {
            EXPECT_LT(heard[i].steps, heard[i - 1].steps);
        }
        Board board = drawn.board;
        int col = start.col, row = start.row;
        EXPECT_TRUE(replay(board, col, row, heard[i].solution));
        EXPECT_TRUE(isSolved(board));
        EXPECT_EQ(static_cast<size_t>(heard[i].steps), heard[i].solution.size());
        EXPECT_EQ(interimVerdictText(heard[i]), "solvable: a solution in " +
                                                    std::to_string(heard[i].steps) +
                                                    " steps; looking for fewer\u2026");
    }
    // The budget ends the search for fewer: the best known, never "gave up".
    EXPECT_TRUE(final.solvable);
    EXPECT_FALSE(final.fewestProved);
    EXPECT_EQ(final.steps, heard.back().steps);
    EXPECT_EQ(verdictText(final), "solvable in at most " + std::to_string(final.steps) + " steps");
}

// Where the budget ends the search for the fewest presses over the whole
// graph, the graph's way is its fewest pushes; the race's way, heard first,
// may walk less. The verdict ends on the shorter: never on a way longer than
// one it has already told. (Found by verdictFuzz: at 2 MB the room below
// ended "at most 75 steps" after telling of a shorter way.)
TEST(Verdict, NeverEndsOnALongerWayThanOneItHeard)
{
    const DrawnBoard drawn = draw({
        "##############", "#@...........#", "#..........1.#", "#............#", "#............#",
        "#........O...#", "#............#", "#....0.......#", "#............#", "##############"});
    const LevelStart start{drawn.startCol, drawn.startRow};
    for (const size_t megabytes : {2, 3, 4, 192}) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        std::vector<int> heard;
        const LevelReport final = verdictReport(drawn.board, start, nullptr, megabytes << 20,
                                                [&](const LevelReport& found) { heard.push_back(found.steps); });
        ASSERT_TRUE(final.solvable);
        ASSERT_FALSE(heard.empty());
        EXPECT_LE(final.steps, *std::min_element(heard.begin(), heard.end()));
        Board board = drawn.board;
        int col = start.col, row = start.row;
        EXPECT_TRUE(replay(board, col, row, final.solution));
        EXPECT_TRUE(isSolved(board));
        // The fewest, where proved, are the breadth-first oracle's 31.
        if (final.fewestProved) {
            EXPECT_EQ(final.steps, 31);
        }
    }
}

// The words a player reads for each kind of answer, with kinds by name.
struct WordingCase {
    const char* name;
    bool solvable, complete, fewestProved, choiceNeeded;
    const char* kindsThatWork;
    size_t states;
    const char* text;
};

class VerdictWording : public testing::TestWithParam<WordingCase> {};

TEST_P(VerdictWording, NamesKindsAndCountsPositionsInWords)
{
    const WordingCase& c = GetParam();
    LevelReport report;
    report.sizeOk = report.enclosed = report.startWalkable = true;
    report.pieces = 4;
    report.solvable = c.solvable;
    report.complete = c.complete;
    report.fewestProved = c.fewestProved;
    report.choiceNeeded = c.choiceNeeded;
    report.kindsThatWork = c.kindsThatWork;
    report.states = c.states;
    report.steps = 29;
    Step gem, square;
    gem.choice = 2;
    square.choice = 0;
    report.solution = {Step(), gem, Step(), square};
    EXPECT_EQ(verdictText(report), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, VerdictWording,
    testing::Values(
        WordingCase{"proved", true, true, true, false, "", 0, "solvable in 29 steps"},
        WordingCase{"disc", true, true, true, true, "1", 0, "solvable in 29 steps, choosing the disc"},
        WordingCase{"discOrTriangle", true, true, true, true, "1,3", 0,
                    "solvable in 29 steps, choosing the disc or the triangle"},
        WordingCase{"threeKinds", true, true, true, true, "0,1,3", 0,
                    "solvable in 29 steps, choosing the square, the disc or the triangle"},
        WordingCase{"anyKind", true, true, true, true, "0,1,2,3", 0,
                    "solvable in 29 steps, choosing any kind"},
        WordingCase{"inTurn", true, true, true, true, "none", 0,
                    "solvable in 29 steps, choosing the gem, then the square"},
        WordingCase{"atMost", true, false, false, false, "", 0, "solvable in at most 29 steps"},
        WordingCase{"noSolution", false, true, false, false, "", 0, "no solution"},
        WordingCase{"undecided", false, false, false, false, "", 3456789,
                    "Could not decide within the memory this page may use (3.5 million "
                    "positions). More walls or fewer pieces decide sooner."},
        WordingCase{"undecidedSmall", false, false, false, false, "", 123456,
                    "Could not decide within the memory this page may use (123,456 "
                    "positions). More walls or fewer pieces decide sooner."}),
    [](const testing::TestParamInfo<WordingCase>& info) { return info.param.name; });

TEST(VerdictWording, SaysASolutionIsFoundWhileItLooksForFewer)
{
    LevelReport report;
    report.solvable = true;
    report.steps = 41;
    EXPECT_EQ(interimVerdictText(report), "solvable: a solution in 41 steps; looking for fewer\u2026");
}

}  // namespace
