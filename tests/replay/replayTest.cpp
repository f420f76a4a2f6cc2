// Every level can be finished in the game itself: the solver's shortest
// solution, played key by key through the game's own frame loop, completes
// levels 1 to 14 in turn, and completing level 15 ends the program.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/gameState.h"
#include "levelReplay.h"
#include "scriptedEvents.h"
#include "testSupport.h"

using namespace zenktest;
using testing::HasSubstr;
using testing::Not;

namespace {

#ifdef ZENK_SOLVER
const char* const solverPath = ZENK_SOLVER;
#else
const char* const solverPath = nullptr;
#endif

std::string levelFile(int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "maps/map_%02d.dat", n);
    return name;
}

class Replay : public testing::Test {
protected:
    void SetUp() override
    {
        startGame();
        installTestCues();
        clearScript();
        releaseAllKeys();
        drainEvents();
        done = 0;
    }
    void TearDown() override
    {
        clearScript();
        releaseAllKeys();
    }
};

// Loads level n, asks the solver for its shortest solution from the start
// cell the game puts the player on, and reads it.
bool solutionOf(int n, std::vector<SolutionStep>& steps)
{
    level = n;
    loadLevel(n);
    const std::string mapFile = dataDir() + "/" + levelFile(n);
    if (!std::filesystem::exists(mapFile)) {
        ADD_FAILURE() << "there is no " << mapFile;
        return false;
    }
    std::string line;
    std::string error;
    if (!solveWithSolver(solverPath, mapFile, playerCol, playerRow, line, error) ||
        !parseSolution(line, steps, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    return true;
}

// Plays level n from its start and checks that the last step completes it:
// the next level's file is loaded, then "level complete" is written.
void expectSolutionCompletes(int n, const std::vector<SolutionStep>& steps)
{
    level = n;
    loadLevel(n);
    testing::internal::CaptureStdout();
    const int completedAfter = playSolution(steps);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(completedAfter, static_cast<int>(steps.size())) << "the step after which the level changed (0: never)";
    EXPECT_EQ(level, n + 1);
    EXPECT_EQ(output, "Loading map " + levelFile(n + 1) + "\nlevel complete\n");
}

void reportStep(int step, int of) { std::cerr << "step " << step << " of " << of << std::endl; }

// In a process of its own: plays level 15 with standard output sent to
// standard error, where the death test reads it. Solving it must end the
// program during the last step.
[[noreturn]] void finishLastLevel(const std::vector<SolutionStep>& steps)
{
    std::cout.flush();
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    level = 15;
    loadLevel(15);
    playSolution(steps, reportStep);
    std::cerr << "the solution is played out and the game goes on\n";
    std::exit(3);
}

auto lastLevelEnded(std::size_t steps)
{
    const std::string last = "step " + std::to_string(steps) + " of " + std::to_string(steps) + "\n";
    return testing::AllOf(HasSubstr("Loading map maps/map_15.dat\n"), HasSubstr(last),
                          Not(HasSubstr("level complete")));
}

// Level files of our own, drawn here, in a directory that stands in for the
// game's asset tree while the test runs.
class FixtureLevels {
public:
    explicit FixtureLevels(const std::vector<std::pair<int, std::vector<std::string>>>& levels)
    {
        const std::filesystem::path root = tempPath("levels");
        std::filesystem::create_directories(root / "maps");
        for (const auto& [n, rows] : levels) {
            std::string text = std::to_string(rows[0].size()) + " " + std::to_string(rows.size()) + "\n";
            for (const std::string& row : rows) {
                for (char letter : row) text += std::to_string(std::string("0123P5#.").find(letter)) + " ";
                text += "\n";
            }
            writeFile("levels/" + levelFile(n), text);
        }
        if (chdir(root.c_str()) != 0) ADD_FAILURE() << "cannot enter " << root;
    }
    ~FixtureLevels()
    {
        if (chdir(dataDir().c_str()) != 0) ADD_FAILURE() << "cannot go back to " << dataDir();
    }
};

// Level 1 starts on column 5, row 3; level 15 on column 1, row 6.
const std::vector<std::string> fixtureLevel1 = {
    "##############",
    "#............#",
    "#............#",
    "#.....22.1...#",
    "#............#",
    "#............#",
    "#............#",
    "#............#",
    "#............#",
    "##############",
};
const std::vector<std::string> fixtureLevel2 = {
    "##############",
    "#............#",
    "#............#",
    "#............#",
    "#............#",
    "#.......0....#",
    "#............#",
    "#............#",
    "#............#",
    "##############",
};
const std::vector<std::string> fixtureLevel15 = {
    "##############",
    "#............#",
    "#............#",
    "#............#",
    "#............#",
    "#............#",
    "#.22.3.......#",
    "#............#",
    "#............#",
    "##############",
};

std::vector<SolutionStep> stepsOf(const std::string& line)
{
    std::vector<SolutionStep> steps;
    std::string error;
    EXPECT_TRUE(parseSolution(line, steps, error)) << error;
    return steps;
}

class LevelReplay : public Replay, public testing::WithParamInterface<int> {};

}  // namespace

TEST(ReplayHarness, ReadsTheSolverMoveLine)
{
    std::vector<SolutionStep> steps;
    std::string error;
    ASSERT_TRUE(parseSolution("LRDUR1RR", steps, error)) << error;
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps[0].key, SDLK_LEFT);
    EXPECT_EQ(steps[3].key, SDLK_UP);
    EXPECT_EQ(steps[4].key, SDLK_RIGHT);
    EXPECT_EQ(steps[4].chosenKind, 1);
    EXPECT_EQ(steps[5].chosenKind, -1);
    for (const char* bad : {"RX", "3R", "R12", "R4"}) EXPECT_FALSE(parseSolution(bad, steps, error)) << bad;
}

TEST_F(Replay, HarnessFinishesAFixtureLevelOnlyWithItsWholeSolution)
{
    FixtureLevels levels({{1, fixtureLevel1}, {2, fixtureLevel2}});
    // Two kind-2 pieces merge into a kind 1, which slides on into the other 1.
    expectSolutionCompletes(1, stepsOf("LRDUR1RR"));

    level = 1;
    loadLevel(1);
    EXPECT_EQ(playSolution(stepsOf("LRDUR1R")), 0) << "one step short must not complete it";
    EXPECT_EQ(level, 1);
}

TEST_F(Replay, HarnessSeesAFixtureLastLevelEndTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FixtureLevels levels({{15, fixtureLevel15}});
    // In a fresh process kind 0 is on offer: one Down reaches kind 3.
    const std::vector<SolutionStep> steps = stepsOf("UDR3RR");
    EXPECT_EXIT(finishLastLevel(steps), testing::ExitedWithCode(1), lastLevelEnded(steps.size()));
}

TEST_P(LevelReplay, SolverSolutionCompletesTheLevel)
{
    if (!solverPath) GTEST_SKIP() << "zenk-solve is not built";
    const int n = GetParam();
    std::vector<SolutionStep> steps;
    ASSERT_TRUE(solutionOf(n, steps));
    expectSolutionCompletes(n, steps);
}

INSTANTIATE_TEST_SUITE_P(Levels1To14, LevelReplay, testing::Range(1, 15),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

TEST_F(Replay, SolvingLevel15EndsTheProgramWithStatus1)
{
    if (!solverPath) GTEST_SKIP() << "zenk-solve is not built";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::vector<SolutionStep> steps;
    ASSERT_TRUE(solutionOf(15, steps));
    EXPECT_EXIT(finishLastLevel(steps), testing::ExitedWithCode(1), lastLevelEnded(steps.size()));
}
