// A step of the player onto anything that is not a piece: it stands, is
// taken back, or restarts the level, the same in all four directions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/gameState.h"
#include "gameWatch.h"
#include "ruleFixture.h"
#include "testSupport.h"

using namespace zenktest;

namespace {

enum class Step { Stands, TakenBack, Restarts };

struct MoveCase {
    const char* name;
    int value;  // what the cell stepped into holds
    Step step;
};

void PrintTo(const MoveCase& move, std::ostream* out) { *out << move.name << " (" << move.value << ")"; }

const MoveCase moveCases[] = {
    {"Floor", 7, Step::Stands},
    {"PlayerTile", 4, Step::Stands},
    {"Value8", 8, Step::Stands},
    {"Value9", 9, Step::Stands},
    {"ValueMinus1", -1, Step::Stands},
    {"Wall", 6, Step::TakenBack},
    {"Hole", 5, Step::Restarts},
};

const std::vector<std::string> corridor = {
    "####",
    "#@c#",
    "####",
};

class Move : public RuleTest, public testing::WithParamInterface<MoveCase> {};

}  // namespace

TEST_P(Move, StepIntoCell)
{
    const MoveCase move = GetParam();
    for (const Direction& d : directions) {
        SCOPED_TRACE(d.name);
        const PlacedBoard at = placeBoard(facing(corridor, d), 0, move.value);
        const Cell start{playerCol, playerRow};
        const std::vector<int> before = gridNow();
        forgetCues();
        testing::internal::CaptureStdout();
        press(d);
        const std::string output = testing::internal::GetCapturedStdout();

        if (move.step == Step::Restarts) {
            EXPECT_EQ(cuesStarted(), std::vector<std::string>{"restart"});  // and no push cue
            EXPECT_EQ(cuePlaying(), "restart");
            expectLevel1Restarted(output);
            continue;
        }
        const Cell player = move.step == Step::Stands ? at.c : start;
        EXPECT_EQ(playerCol, player.col);
        EXPECT_EQ(playerRow, player.row);
        EXPECT_EQ(gridNow(), before);
        EXPECT_TRUE(cuesStarted().empty());
        EXPECT_EQ(cuePlaying(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryValueThatIsNotAPiece, Move, testing::ValuesIn(moveCases),
                         [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(RuleTest, StepPastTheEdgeOfTheGridIsTakenBack)
{
    for (const Direction& d : directions) {
        SCOPED_TRACE(d.name);
        placeBoard({"@"});  // a grid of one cell: every way out leaves it
        const std::vector<int> before = gridNow();
        forgetCues();
        press(d);
        EXPECT_EQ(playerCol, 0);
        EXPECT_EQ(playerRow, 0);
        EXPECT_EQ(gridNow(), before);
        EXPECT_TRUE(cuesStarted().empty());
    }
}

TEST_F(RuleTest, PixelPositionFollowsTheCellThroughAWalk)
{
    // Steps that stand, are taken back, merge, slide, are blocked and sink a
    // piece; press() checks the pixel position against the cell after every
    // frame.
    placeBoard({
        "#######",
        "#@.11.#",
        "#.#.2.#",
        "#...3o#",
        "#######",
    });
    const SDLKey walk[] = {SDLK_UP,   SDLK_LEFT, SDLK_RIGHT, SDLK_RIGHT, SDLK_DOWN, SDLK_RIGHT,
                           SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT, SDLK_DOWN, SDLK_RIGHT};
    for (SDLKey key : walk) press(direction(key));
    EXPECT_EQ(boardText(), (std::vector<std::string>{
                               "#######",
                               "#.....#",
                               "#.#..2#",
                               "#....o#",
                               "#######",
                           }));
    EXPECT_EQ(playerCol, 4);
    EXPECT_EQ(playerRow, 3);
}
