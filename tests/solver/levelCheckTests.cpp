/*
 * Tests the verdicts on levels at two heights: setRules, which judges a whole set of reports, and
 * checkLevel and checkBoard, which each fill one report. The set tests make their reports by hand,
 * so no map is read or searched: they start from one good set, spoil a single thing and look at
 * which rule fails. The level tests draw a map as rows of symbols, write it to the temporary
 * directory, check it and remove it. Their file names differ from test to test, so one test
 * doesn't overwrite another's map.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "solver/verdict/levelCheck.h"
#include "rooms/roomGenerator.h"

namespace {

// A set that keeps every rule: growing lengths, dead ends from level 6 on,
// three levels that need the right kind.
std::vector<LevelReport> goodSet()
{
    std::vector<LevelReport> reports;
    for (int level = 1; level <= levelCount; ++level) {
        LevelReport r;
        r.level = level;
        r.sizeOk = r.enclosed = r.startWalkable = r.solvable = true;
        // Level 1 takes 15 steps, level 6 takes 40, and with fifteen levels the last takes 85,
        // more than four times the first. The cases below that spoil one rule count on these
        // figures to keep the others.
        r.steps = 10 + 5 * level;
        r.deadEnd = level >= 6;
        r.choiceNeeded = level == 5 || level == 9 || level == 11;
        r.kindsThatWork = r.choiceNeeded ? "1" : "";
        reports.push_back(r);
    }
    return reports;
}

bool allOk(const std::vector<SetRule>& rules)
{
    for (const SetRule& rule : rules)
        if (!rule.ok) return false;
    return true;
}

TEST(SetRules, AcceptAGoodSet) { EXPECT_TRUE(allOk(setRules(goodSet()))); }

struct BrokenSet {
    const char* name;
    // A plain function pointer, so the lambdas given for it can't capture anything.
    void (*spoil)(std::vector<LevelReport>&);
    const char* brokenRule;  // part of the rule's text
};

class SetRuleBroken : public testing::TestWithParam<BrokenSet> {};

TEST_P(SetRuleBroken, FailsThatRuleAndOnlyThatOne)
{
    std::vector<LevelReport> reports = goodSet();
    GetParam().spoil(reports);
    for (const SetRule& rule : setRules(reports)) {
        // Rules are found by their wording, so rewording one in setRules means changing brokenRule
        // here. A text that matches no rule doesn't pass unseen: the spoiled rule is then expected
        // to hold, and the test fails.
        const bool isTheBrokenRule = rule.text.find(GetParam().brokenRule) != std::string::npos;
        EXPECT_EQ(rule.ok, !isTheBrokenRule) << rule.text;
    }
}

// Indices count from 0, so r[3] is level 4. Each change must leave the other rules standing:
// setting level 7 to the 40 steps of level 6 breaks the growth, since equal isn't longer, but
// still gives 40 steps. The names become test names, so they must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Sets, SetRuleBroken,
    testing::Values(
        BrokenSet{"levelUnsolvable", [](auto& r) { r[3].solvable = false; }, "pass every check"},
        BrokenSet{"levelOpen", [](auto& r) { r[0].enclosed = false; }, "pass every check"},
        BrokenSet{"shorterThanTheOneBefore", [](auto& r) { r[6].steps = r[5].steps; },
                  "longer than the one before"},
        BrokenSet{"lastNotFourTimesTheFirst",
                  [](auto& r) {
                      // The steps run 40, 101, 102 and on to 114: still growing and none under 40,
                      // but 114 is less than four times 40.
                      r[0].steps = 40;
                      for (int i = 1; i < levelCount; ++i) r[i].steps = 100 + i;
                  },
                  "four times"},
        BrokenSet{"lateLevelTooShort",
                  [](auto& r) {
                      // The steps run 5, 21, 22 and on to 34: growing, and 34 is more than four
                      // times 5, so only the 40 steps are missed.
                      for (int i = 0; i < levelCount; ++i) r[i].steps = 20 + i;
                      r[0].steps = 5;
                  },
                  "at least 40 steps"},
        BrokenSet{"lateLevelWithoutDeadEnd", [](auto& r) { r[9].deadEnd = false; },
                  "dead end"},
        BrokenSet{"everyKindWorks", [](auto& r) { r[8].kindsThatWork = "0,1,2,3"; },
                  "right kind"},
        BrokenSet{"tooFewChoiceLevels", [](auto& r) { r[4].choiceNeeded = false; },
                  "right kind"}),
    [](const testing::TestParamInfo<BrokenSet>& info) { return info.param.name; });

TEST(SetRules, FailWhenALevelIsMissing)
{
    std::vector<LevelReport> reports = goodSet();
    reports.pop_back();
    EXPECT_FALSE(allOk(setRules(reports)));
}

// Writes a 14 x 10 map file from a drawing (# wall, . floor, O hole, 0-3).
std::string writeMap(const std::string& name, const std::vector<std::string>& rows)
{
    const std::string path = testing::TempDir() + name;
    std::ofstream out(path);
    out << rows.at(0).size() << ' ' << rows.size() << '\n';
    // A symbol's place in this string is the cell value written: O gives 5, # gives 6 and a dot
    // gives 7. A symbol that isn't in it would be written as a huge number, so drawings must keep
    // to these.
    const std::string symbols = "0123?O#.";
    for (const std::string& row : rows) {
        for (char c : row) out << symbols.find(c) << ' ';
        out << '\n';
    }
    return path;
}

// One corridor in solid wall: from column 2 the player pushes the piece at column 3 right twice,
// onto its twin at column 5. That makes the two steps and two pushes expected below.
const std::vector<std::string> smallLevel = {
    "##############", "##############", "##############", "##############",
    "##.3.3########", "##############", "##############", "##############",
    "##############", "##############",
};

TEST(CheckLevel, ReportsTheFiguresOfASoundLevel)
{
    const std::string path = writeMap("zenk_check_sound.dat", smallLevel);
    const LevelReport r = checkLevel(path, 1, {2, 4});
    EXPECT_TRUE(r.passes());
    EXPECT_EQ(r.steps, 2);
    EXPECT_EQ(r.pushes, 2);
    EXPECT_EQ(r.uses, "S---A-");
    EXPECT_FALSE(r.deadEnd);
    std::remove(path.c_str());
}

TEST(CheckLevel, FindsAGapInTheBorder)
{
    std::vector<std::string> rows = smallLevel;
    rows[4] = "...3.3########";  // the player can walk off the left edge
    const std::string path = writeMap("zenk_check_gap.dat", rows);
    const LevelReport r = checkLevel(path, 1, {2, 4});
    // The level can still be solved, so the open border alone must make it fail.
    EXPECT_TRUE(r.solvable);
    EXPECT_FALSE(r.enclosed);
    EXPECT_FALSE(r.passes());
    std::remove(path.c_str());
}

TEST(CheckLevel, FindsAStartCellThatIsNotFloor)
{
    const std::string path = writeMap("zenk_check_start.dat", smallLevel);
    EXPECT_FALSE(checkLevel(path, 1, {3, 4}).startWalkable);  // a piece
    EXPECT_FALSE(checkLevel(path, 1, {1, 1}).startWalkable);  // a wall
    std::remove(path.c_str());
}

TEST(CheckLevel, FindsAWrongSizeOrValue)
{
    std::vector<std::string> rows = smallLevel;
    // The header is written from the rows, so this file is a well-formed map of 14 x 9: what is
    // wrong is the size for the game, not the count of cells.
    rows.pop_back();
    const std::string shortPath = writeMap("zenk_check_short.dat", rows);
    EXPECT_FALSE(checkLevel(shortPath, 1, {2, 4}).sizeOk);
    std::remove(shortPath.c_str());

    const std::string playerTilePath = testing::TempDir() + "zenk_check_value.dat";
    std::ifstream in(writeMap("zenk_check_value.dat", smallLevel));
    std::stringstream text;
    // The whole text must be read before the file is written again below, as both paths name the
    // same file and opening it for writing empties it.
    text << in.rdbuf();
    std::string changed = text.str();
    changed.replace(changed.rfind('6'), 1, "9");  // a value outside 0 to 7
    std::ofstream(playerTilePath) << changed;
    EXPECT_FALSE(checkLevel(playerTilePath, 1, {2, 4}).sizeOk);
    std::remove(playerTilePath.c_str());
}

TEST(CheckLevel, NeedsTheRightKindWhereOnlyOneWorks)
{
    std::vector<std::string> rows = smallLevel;
    // Two pushes right bring the 2s together at column 5, next to the hole at column 6 that bars
    // the way to the pair of 3s. The kind chosen there decides whether the player gets through.
    rows[4] = "##.2.2O3.3####";
    const std::string path = writeMap("zenk_check_choice.dat", rows);
    const LevelReport r = checkLevel(path, 1, {2, 4});
    EXPECT_TRUE(r.solvable);
    EXPECT_TRUE(r.choiceNeeded);
    EXPECT_EQ(r.kindsThatWork, "1");
    EXPECT_TRUE(r.choiceMatters());
    std::remove(path.c_str());
}

// The solver, given one position to store where a merge by choice may
// only make a square: that search gives up.
SearchResult solveGivingUpOnTheSquare(const Board& board, int col, int row,
                                      const SearchOptions& options)
{
    SearchOptions given = options;
    // allowedChoices has a bit for each kind, so 1u allows kind 0 alone. Searches with other
    // masks, the one with every kind included, run with the options they were given.
    if (options.allowedChoices == 1u) given.stateLimit = 1;
    return solve(board, col, row, given);
}

// A room that the square, the disc and the triangle each solve: where the
// search for the square gives up, the square is not known not to work.
TEST(CheckLevel, AKindWhoseSearchGaveUpIsUndecidedNotRuledOut)
{
    GeneratedRoom room;
    std::string error;
    // Both expectations below rest on the room that this seed gives.
    ASSERT_TRUE(generateRoom(6, 4, 4, 247, room, error)) << error;
    SearchOptions options;
    options.findDeadEnds = false;
    // With the usual solver kind 0 works, which shows that only the cut search makes the
    // difference below.
    EXPECT_EQ(checkBoard(room.board, 0, room.start, options).kindsThatWork, "0,1,3");
    const LevelReport cut = checkBoard(room.board, 0, room.start, options, solveGivingUpOnTheSquare);
    ASSERT_TRUE(cut.choiceNeeded);
    // Leaving the square out and reporting "1,3" would claim that it fails, which a search that
    // gave up hasn't shown.
    EXPECT_EQ(cut.kindsThatWork, "undecided");
}

TEST(CheckLevel, ReportsAMissingFile)
{
    const LevelReport r = checkLevel("no/such/map.dat", 3, {1, 1});
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(r.passes());
}

}  // namespace
