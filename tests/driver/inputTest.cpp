/*
 * Checks handleInput in two ways: with a table of scripted events that each carry the keys held at
 * that moment, and with events pushed onto the SDL queue while keys are held down separately.
 * Results are read from the return value, the player's cell, the captured loading messages and
 * what is left in the queue. Keys, queue and working directory outlive a single test, so the
 * fixture resets them on both sides of each one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "driver/driver.h"
#include "driver/gameState.h"
#include "fixtureLevels.h"
#include "presentFixtures.h"
#include "rules/cellKind.h"
#include "scriptedMouse.h"

using namespace zenktest;

namespace {

// Level 1 of the fixture levels: the player at (5, 3) with floor all round,
// so every step is made and shows as a change of the player's cell.
class Input : public testing::Test {
protected:
    void SetUp() override
    {
        startGame();
        installTestCues();
        releaseAllKeys();
        drainEvents();
        // Has to come before loadLevel, which finds the level files relative to the working
        // directory.
        enterFixtureLevels();
        level = 1;
        outputOf([] { loadLevel(1); });
    }
    void TearDown() override
    {
        clearScript();
        releaseAllKeys();
        drainEvents();
        changeDirectory(dataDir());
    }
};

// Finds the text anywhere, not just at the start of a line, so a shortened message such as
// "Loading map" counts every load whatever its file.
int countLines(const std::string& text, const std::string& line)
{
    int count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
    return count;
}

const SDLKey up = SDLK_UP, down = SDLK_DOWN, right = SDLK_RIGHT, left = SDLK_LEFT, esc = SDLK_ESCAPE, r = SDLK_r;

}  // namespace

// Each case scripts the events and the keys held as each one is taken, calls
// handleInput once per expected result, and sees where the player went and
// how often level 1 was loaded again.
TEST_F(Input, StepsAndQuitsFollowTheKeysHeldWhenEachEventIsTaken)
{
    const struct {
        const char* rule;
        std::vector<ScriptedEvent> events;
        // The length of this list sets how many calls are made. A trailing 0 can show that nothing
        // was left over: three mouse moves with Right held take three calls, and the fourth finds
        // no event and makes no step.
        std::vector<int> results;  // of successive calls
        // The net shift from the start cell after all the calls, not the shift of each one.
        int dCol, dRow;
        // Loads made by handleInput itself; the load that prepares the case is not counted. One
        // call can make several, as when R is held over a key-down, a mouse move and a quit, which
        // gives 3.
        int restarts;
    } cases[] = {
        {"a press and release of Up make one step; the key-up does nothing",
         {keyDown(up, {up}), keyUp(up, {})}, {0, 0}, 0, -1, 0},
        {"an arrow let go before its key-down is taken makes no step",
         {keyDown(up, {}), keyUp(up, {})}, {0}, 0, 0, 0},
        {"Right held while the mouse moves makes one step per call",
         {mouseMotion({right}), mouseMotion({right}), mouseMotion({right})}, {0, 0, 0, 0}, 3, 0, 0},
        {"Up wins over Down", {keyDown(down, {up, down})}, {0}, 0, -1, 0},
        {"Down wins over Right", {keyDown(right, {down, right})}, {0}, 0, 1, 0},
        {"Right wins over Left", {keyDown(left, {right, left})}, {0}, 1, 0, 0},
        {"Up wins over all", {keyDown(left, {left, right, down, up})}, {0}, 0, -1, 0},
        {"Left alone steps left", {keyDown(left, {left})}, {0}, -1, 0, 0},
        {"Escape while an arrow is held is a step, and the quit is lost",
         {keyDown(esc, {left, esc})}, {0, 0}, -1, 0, 0},
        {"Escape with no arrow held quits", {keyDown(esc, {esc})}, {1}, 0, 0, 0},
        {"letting go of Escape is no quit", {keyUp(esc, {})}, {0}, 0, 0, 0},
        {"a window close with no arrow held quits", {quitEvent({})}, {1}, 0, 0, 0},
        {"a window close while an arrow is held is a step, and the quit is lost",
         {quitEvent({down})}, {0, 0}, 0, 1, 0},
        {"a quit seen earlier in the call is returned with a later step",
         {quitEvent({}), keyDown(right, {right})}, {1}, 1, 0, 0},
        {"an Escape seen earlier in the call is returned with a later step",
         {keyDown(esc, {esc}), keyDown(up, {up})}, {1}, 0, -1, 0},
        {"a quit is returned by its own call only",
         {keyDown(esc, {esc}), keyDown(up, {up}), keyUp(up, {})}, {1, 0}, 0, -1, 0},
        {"R held restarts once for every event, and polling goes on",
         {keyDown(r, {r}), mouseMotion({r}), quitEvent({r})}, {1}, 0, 0, 3},
        {"an arrow held with R is a step and no restart", {keyDown(r, {r, up})}, {0}, 0, -1, 0},
        {"R let go restarts no more", {keyDown(r, {r}), keyUp(r, {})}, {0}, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // Puts the player back on the start cell, so that steps of one case do not add to the
        // next. The output is dropped to keep this load out of the restart count.
        outputOf([] { loadLevel(1); });
        setScript(c.events);
        std::string output;
        for (std::size_t call = 0; call < c.results.size(); ++call) {
            int result = -1;
            output += outputOf([&] { result = handleInput(); });
            EXPECT_EQ(result, c.results[call]) << "call " << call + 1;
        }
        // The listed calls must take every scripted event, so a case that steps early needs enough
        // calls to use up the rest.
        EXPECT_TRUE(scriptUsedUp());
        EXPECT_EQ(playerCol - startCells[1].col, c.dCol);
        EXPECT_EQ(playerRow - startCells[1].row, c.dRow);
        // The pixel position has to move along with the cell: three steps right from column 5 end
        // at column 8, x = 256.
        EXPECT_EQ(playerX, 32 * playerCol);
        EXPECT_EQ(playerY, 32 * playerRow);
        EXPECT_EQ(countLines(output, "Loading map maps/map_01.dat\n"), c.restarts);
        // This shorter text matches a load of any level, so the two equal counts together show
        // that no file but level 1's was loaded.
        EXPECT_EQ(countLines(output, "Loading map"), c.restarts);
        clearScript();
    }
}

TEST_F(Input, EventsBehindAStepStayQueuedInOrder)
{
    // Right stays held for the whole call, so a loop that went on polling after the step would
    // step again on the mouse move and leave fewer events behind.
    holdKey(SDLK_RIGHT);
    pushKeyDown(SDLK_RIGHT);
    pushMouseMotion();
    pushKeyUp(SDLK_a);
    EXPECT_EQ(handleInput(), 0);
    EXPECT_EQ(playerCol, startCells[1].col + 1);
    ASSERT_EQ(queuedEvents(), 2);
    SDL_Event events[2];
    // Peeking copies the events without removing them; TearDown empties the queue.
    ASSERT_EQ(SDL_PeepEvents(events, 2, SDL_PEEKEVENT, SDL_ALLEVENTS), 2);
    EXPECT_EQ(events[0].type, SDL_MOUSEMOTION);
    EXPECT_EQ(events[1].type, SDL_KEYUP);
    EXPECT_EQ(events[1].key.keysym.sym, SDLK_a);
}

TEST_F(Input, HeldRRestartsTheLevelOncePerQueuedEvent)
{
    theMap.set(3, 3, Hole);  // a change for the restarts to undo
    // Moves the player off the start column, so that the check at the end can tell a real restart
    // from no change.
    playerCol = 2;
    holdKey(SDLK_r);
    pushKeyDown(SDLK_r);
    pushMouseMotion();
    pushMouseMotion();
    pushKeyDown(SDLK_b);
    // Done before the call, so that the restart cue found afterwards was started by it.
    silenceCues();
    int result = -1;
    const std::string output = outputOf([&] { result = handleInput(); });
    EXPECT_EQ(result, 0);
    // Four events are queued, and the key-down of B counts like the others because R is still held
    // when it is taken. Comparing the whole output also rules out any other message.
    std::string fourLoads;
    for (int k = 0; k < 4; ++k) fourLoads += "Loading map maps/map_01.dat\n";
    EXPECT_EQ(output, fourLoads);
    EXPECT_EQ(queuedEvents(), 0);
    EXPECT_EQ(theMap.get(3, 3), Floor);
    EXPECT_EQ(playerCol, startCells[1].col);
    EXPECT_EQ(cuePlaying(), "restart");
}

TEST_F(Input, NoEventsNoStep)
{
    // A held key is not enough by itself: with the queue empty there is no event to trigger the
    // step.
    holdKey(SDLK_UP);
    EXPECT_EQ(handleInput(), 0);
    EXPECT_EQ(playerRow, startCells[1].row);
}
