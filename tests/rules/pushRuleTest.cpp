// The push rule: what becomes of a pushed piece of kind k against every value
// the cell beyond can hold, the same in all four directions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/gameState.h"
#include "gameWatch.h"
#include "ruleFixture.h"
#include "testSupport.h"

using namespace zenktest;

namespace {

const int beyondValues[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, -1};

// What becomes of a piece of kind k (row) pushed towards a cell holding the
// value of each column above:
//   > slides on      S sinks, the hole stays   F fills the hole
//   W both become a wall   A both vanish   K the player picks the kind
//   C the level restarts   B nothing moves, the step is taken back
const char* const ruleTable[4] = {
    /* kind 0 */ "WCCCBSB>BB",
    /* kind 1 */ "CACCBFB>BB",
    /* kind 2 */ "CCKCBSB>BB",
    /* kind 3 */ "CCCABSB>BB",
};

struct PushCase {
    int kind;
    int beyond;
    char outcome;
};

void PrintTo(const PushCase& push, std::ostream* out)
{
    *out << "kind " << push.kind << " against " << push.beyond << ": " << push.outcome;
}

std::vector<PushCase> everyPair()
{
    std::vector<PushCase> cases;
    for (int kind = 0; kind < 4; ++kind)
        for (int column = 0; column < 10; ++column)
            cases.push_back({kind, beyondValues[column], ruleTable[kind][column]});
    return cases;
}

std::string caseName(const testing::TestParamInfo<PushCase>& info)
{
    const int beyond = info.param.beyond;
    return "Kind" + std::to_string(info.param.kind) + "Against" +
           (beyond < 0 ? "Minus" + std::to_string(-beyond) : std::to_string(beyond));
}

// The player, the pushed piece and the cell beyond, walled in.
const std::vector<std::string> corridor = {
    "#####",
    "#@kc#",
    "#####",
};

// What the two cells and the player look like after the push.
struct After {
    int pushedCell;
    int beyondCell;
    bool playerOnPiece;  // the step stands: the player is where the piece was
    std::vector<std::string> cues;
};

After expectedAfter(const PushCase& push, int offered)
{
    const std::vector<std::string> pushOnly{"push"};
    const std::vector<std::string> merge{"push", "colli"};
    switch (push.outcome) {
    case '>': return {7, push.kind, true, pushOnly};
    case 'S': return {7, 5, true, pushOnly};
    case 'F': return {7, 7, true, pushOnly};
    case 'W': return {7, 6, true, merge};
    case 'A': return {7, 7, true, merge};
    case 'K': return {7, offered, true, merge};
    default: return {push.kind, push.beyond, false, pushOnly};  // 'B'
    }
}

class PushRule : public RuleTest, public testing::WithParamInterface<PushCase> {};

}  // namespace

TEST_P(PushRule, SameOutcomeInEveryDirection)
{
    const PushCase push = GetParam();
    for (int turn = 0; turn < 4; ++turn) {
        const Direction& d = directions[turn];
        SCOPED_TRACE(d.name);
        const PlacedBoard at = placeBoard(facing(corridor, d), push.kind, push.beyond);
        const Cell start{playerCol, playerRow};
        const std::vector<int> before = gridNow();
        chosenKind = turn;  // each direction confirms a different offer
        silenceCues();
        forgetCues();

        // A merge by choice waits for the player: confirm the offer as it is.
        std::vector<ScriptedEvent> confirm;
        if (push.outcome == 'K')
            confirm = {keyUp(d.key, {}), keyDown(SDLK_RETURN, {SDLK_RETURN}), keyUp(SDLK_RETURN, {})};
        testing::internal::CaptureStdout();
        press(d, confirm);
        const std::string output = testing::internal::GetCapturedStdout();

        if (push.outcome == 'C') {
            EXPECT_EQ(cuesStarted(), (std::vector<std::string>{"push", "restart"}));
            EXPECT_EQ(cuePlaying(), "restart");
            expectLevel1Restarted(output);
            continue;
        }
        const After after = expectedAfter(push, turn);
        EXPECT_EQ(theMap.get(at.k.col, at.k.row), after.pushedCell) << "the pushed piece's cell";
        EXPECT_EQ(theMap.get(at.c.col, at.c.row), after.beyondCell) << "the cell beyond";
        const Cell player = after.playerOnPiece ? at.k : start;
        EXPECT_EQ(playerCol, player.col);
        EXPECT_EQ(playerRow, player.row);
        EXPECT_EQ(cuesStarted(), after.cues);
        EXPECT_EQ(cuePlaying(), after.cues.back());

        // Nothing else on the board changed.
        std::vector<int> expected = before;
        const int width = before[0];
        expected[2 + at.k.col + at.k.row * width] = after.pushedCell;
        expected[2 + at.c.col + at.c.row * width] = after.beyondCell;
        EXPECT_EQ(gridNow(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKindAgainstEveryValue, PushRule, testing::ValuesIn(everyPair()), caseName);

TEST_F(RuleTest, PushPastTheEdgeOfTheGridIsBlocked)
{
    for (const Direction& d : directions) {
        for (int kind = 0; kind < 4; ++kind) {
            SCOPED_TRACE(std::string(d.name) + " kind " + std::to_string(kind));
            placeBoard(facing({"@k"}, d), kind);  // nothing closes the board in
            const Cell start{playerCol, playerRow};
            const std::vector<int> before = gridNow();
            forgetCues();
            press(d);
            EXPECT_EQ(gridNow(), before);
            EXPECT_EQ(playerCol, start.col);
            EXPECT_EQ(playerRow, start.row);
            EXPECT_EQ(cuesStarted(), std::vector<std::string>{"push"});
        }
    }
}
