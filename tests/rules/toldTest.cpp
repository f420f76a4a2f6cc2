// What the game tells its platform layer: every step's outcome with the
// piece, its cell and the way it went; the kind offered and chosen; a level
// loaded, new or again; the top of each frame. This test is the platform
// layer: it defines the calls itself and keeps what it is told.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/events.h"
#include "driver/gameState.h"
#include "ruleFixture.h"
#include "scriptedEvents.h"
#include "testSupport.h"

using namespace zenktest;

namespace {

// Filled in call order by the tell functions below. It is shared by the whole program, so a test
// empties it just before the action it checks and then compares text entry by entry.
std::vector<std::string> told;

// Also used for directions, so a step to the left reads "-1,0".
std::string cell(std::int32_t col, std::int32_t row) { return std::to_string(col) + "," + std::to_string(row); }

// The words must match the outcome column of pushCases letter for letter, since the tests compare
// text. A value outside the enumeration gives "?", which matches no expected entry.
const char* outcomeName(PushOutcome outcome)
{
    switch (outcome) {
    case PushOutcome::Slide: return "slide";
    case PushOutcome::Sink: return "sink";
    case PushOutcome::Fill: return "fill";
    case PushOutcome::MergeIntoWall: return "merge into wall";
    case PushOutcome::MergeAway: return "merge away";
    case PushOutcome::MergeByChoice: return "merge by choice";
    case PushOutcome::Collide: return "collide";
    case PushOutcome::Blocked: return "blocked";
    }
    return "?";
}

}  // namespace

// Defined outside the unnamed namespace, as are the four functions after it: the game's code calls
// them from other translation units, so they need external linkage.
void tellStep(const StepTold& step)
{
    const std::string way = " way " + cell(step.dCol, step.dRow);
    switch (step.done) {
    case StepDone::Walk: told.push_back("walk " + cell(step.col, step.row) + way); break;
    case StepDone::Wall: told.push_back("wall " + cell(step.col, step.row) + way); break;
    case StepDone::Hole: told.push_back("hole " + cell(step.col, step.row) + way); break;
    case StepDone::Restart: told.push_back("restart"); break;
    // Only a push reports its outcome and kind. The cell is the one the piece stood on before the
    // push, not the figure's.
    case StepDone::Push:
        told.push_back(std::string(outcomeName(step.outcome)) + " kind " + std::to_string(step.kind) + " at " +
                       cell(step.col, step.row) + way);
        break;
    }
}
void tellKindOffered(std::int32_t kind) { told.push_back("offered " + std::to_string(kind)); }
void tellKindChosen(std::int32_t kind) { told.push_back("chosen " + std::to_string(kind)); }
void tellLevelLoaded(std::int32_t levelNumber, bool again)
{
    told.push_back("level " + std::to_string(levelNumber) + (again ? " again" : " new"));
}
void tellFrameTop() { told.push_back("frame top"); }

namespace {

class Told : public RuleTest {
protected:
    // The base set-up comes first because it brings up level 1; clearing afterwards drops what
    // that told, along with entries left by an earlier test.
    void SetUp() override
    {
        RuleTest::SetUp();
        told.clear();
    }
};

// The figure at 1,1 pushes the piece at 2,1 towards 3,1, each way turned.
struct PushCase {
    int kind;
    int beyond;
    const char* outcome;
};

// Each row is the pushed kind, the value beyond it and the expected word; 14 rows in four
// directions make 56 presses. Kind 1 fills a 5 where kinds 0, 2 and 3 sink into it. The pair 2 and
// 2 is left out because it opens the kind selection, which has a test of its own.
const PushCase pushCases[] = {
    {0, 7, "slide"},           {1, 7, "slide"},      {0, 5, "sink"},        {2, 5, "sink"},
    {3, 5, "sink"},            {1, 5, "fill"},       {0, 0, "merge into wall"}, {1, 1, "merge away"},
    {3, 3, "merge away"},      {0, 1, "collide"},    {3, 2, "collide"},     {0, 6, "blocked"},
    {1, 4, "blocked"},         {2, 9, "blocked"},
};

const std::vector<std::string> pushRoom = {
    "######",
    "#@kc.#",
    "######",
};

}  // namespace

TEST_F(Told, EveryPushIsToldWithItsOutcomePieceCellAndWay)
{
    for (const PushCase& push : pushCases) {
        for (const Direction& d : directions) {
            SCOPED_TRACE(std::to_string(push.kind) + " into " + std::to_string(push.beyond) + " " + d.name);
            // The board is turned, so the piece's cell is taken from the result: 2,1 when facing
            // right, but 3,1 when mirrored for left on this board six cells wide.
            const PlacedBoard at = placeBoard(facing(pushRoom, d), push.kind, push.beyond);
            told.clear();
            press(d);
            ASSERT_FALSE(told.empty());
            // Only the first entry is compared, since an outcome may bring more: a collision is
            // followed by a level load.
            EXPECT_EQ(told[0], std::string(push.outcome) + " kind " + std::to_string(push.kind) + " at " +
                                   cell(at.k.col, at.k.row) + " way " + cell(d.dCol, d.dRow));
        }
    }
}

TEST_F(Told, AStepOntoNoPieceIsAWalkAWallOrAHole)
{
    // Values 4 and 9 stop a pushed piece in pushCases, yet the figure walks onto them. For a wall
    // or a hole the cell told is the one stepped at.
    struct {
        int value;
        const char* said;
    } const steps[] = {{7, "walk"}, {4, "walk"}, {9, "walk"}, {6, "wall"}, {5, "hole"}};
    const std::vector<std::string> corridor = {"####", "#@c#", "####"};
    for (const auto& step : steps) {
        for (const Direction& d : directions) {
            SCOPED_TRACE(std::to_string(step.value) + " " + d.name);
            const PlacedBoard at = placeBoard(facing(corridor, d), 0, step.value);
            told.clear();
            press(d);
            ASSERT_FALSE(told.empty());
            EXPECT_EQ(told[0], std::string(step.said) + " " + cell(at.c.col, at.c.row) + " way " +
                                   cell(d.dCol, d.dRow));
        }
    }
}

TEST_F(Told, ARestartIsToldBeforeTheLevelLoadsAgain)
{
    loadLevel(1);  // as the game does at its start
    placeBoard(pushRoom, 0, 1);  // a collision
    told.clear();
    press(direction(SDLK_RIGHT));
    const std::vector<std::string> expected = {"collide kind 0 at 2,1 way 1,0", "level 1 again"};
    // Stops the test here if fewer than two entries came, as begin() + 2 would then run past the
    // end.
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(told.begin(), told.begin() + 2), expected);

    told.clear();
    holdKey(SDLK_r);
    pushKeyDown(SDLK_r);
    done = handleInput();
    releaseAllKeys();
    drainEvents();
    EXPECT_EQ(told, (std::vector<std::string>{"restart", "level 1 again"}));
}

TEST_F(Told, ANewLevelIsToldAsNew)
{
    // Makes level 1 the last one loaded, so the first load of level 2 is a change and the second a
    // repeat.
    loadLevel(1);
    told.clear();
    loadLevel(2);
    loadLevel(2);
    EXPECT_EQ(told, (std::vector<std::string>{"level 2 new", "level 2 again"}));
}

TEST_F(Told, TheKindSelectionTellsTheOfferAsItOpensAsItChangesAndTheChoice)
{
    // The selection opens on the kind chosen last, so this fixes the first offer at 1.
    chosenKind = 1;
    const Direction& right = direction(SDLK_RIGHT);
    placeBoard(pushRoom, 2, 2);
    told.clear();
    // Up twice, Down once, then Return: 1, 2, 3, 2, confirmed.
    press(right, {keyDown(SDLK_UP, {SDLK_UP}), keyUp(SDLK_UP, {}), keyDown(SDLK_UP, {SDLK_UP}),
                  keyUp(SDLK_UP, {}), keyDown(SDLK_DOWN, {SDLK_DOWN}), keyUp(SDLK_DOWN, {}),
                  keyDown(SDLK_RETURN, {})});
    const std::vector<std::string> expected = {"merge by choice kind 2 at 2,1 way 1,0", "offered 1", "offered 2",
                                               "offered 3", "offered 2", "chosen 2"};
    EXPECT_EQ(told, expected);  // the selection's own frames have no frame top
}

TEST_F(Told, EachFrameOfTheMainLoopStartsWithTheFrameTop)
{
    // The two pieces keep the level from counting as complete, which would load another level and
    // add an entry between the frame tops.
    placeBoard(pushRoom, 2, 2);
    told.clear();
    runFrame();
    runFrame();
    EXPECT_EQ(told, (std::vector<std::string>{"frame top", "frame top"}));
}
