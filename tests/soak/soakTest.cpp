// A long game of random keys: the frame loop of the real game, frame by
// frame on SDL's dummy drivers, across every level, with random arrows, R,
// Return, Escape, mouse motion and window-close requests, during play and
// during kind selection. After every frame the player is on a cell of the
// grid with its pixel position at 32 times that cell, and nothing past the
// grid's cells has been written.
//
// Seeded and reproducible: set ZENK_SOAK_SEED to replay or vary a run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <streambuf>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/gameState.h"
#include "present/present.h"
#include "rules/cellKind.h"
#include "scriptedEvents.h"
#include "testSupport.h"

#ifndef ZENK_SOAK_FRAMES
#define ZENK_SOAK_FRAMES 1000000
#endif

using namespace zenktest;

namespace {

constexpr long soakFrames = ZENK_SOAK_FRAMES;
constexpr int levelCount = 15;
constexpr int allocatedCells = 100 * 30;  // theMap's room
constexpr int outsideMark = 9;            // a value no rule ever writes
constexpr std::uint64_t defaultSeed = 20240617;

std::uint64_t soakSeed()
{
    const char* text = std::getenv("ZENK_SOAK_SEED");
    return text ? std::strtoull(text, nullptr, 0) : defaultSeed;
}

// Counts the game's "level complete" lines instead of printing the million
// lines a long run writes.
class LineCounter : public std::streambuf {
public:
    long levelsComplete = 0;
    long levelLoads = 0;

protected:
    int overflow(int c) override
    {
        if (c == '\n') {
            if (line == "level complete") ++levelsComplete;
            if (line.rfind("Loading map ", 0) == 0) ++levelLoads;
            line.clear();
        } else if (c != EOF) {
            line += static_cast<char>(c);
        }
        return c;
    }

private:
    std::string line;
};

// A kind selection waiting to happen: whichever way the player steps, a
// kind-2 piece is pushed onto another. As large as a level, so that the start
// cell of any level lies on it should that level's file be missing.
const std::vector<std::string> selectionRoom = {
    "##############",
    "#............#",
    "#.....2......#",
    "#.....2......#",
    "#...22@22....#",
    "#.....2......#",
    "#.....2......#",
    "#............#",
    "#............#",
    "##############",
};

// The same test that ends a level, made here so that level 15 is never
// left to end the program.
bool boardHasPiece()
{
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 14; ++col)
            if (theMap.contains(col, row) && isPiece(theMap.get(col, row))) return true;
    return false;
}

// Element k of the allocation: get does no bounds test, and with row 0 the
// column is the element's index.
int element(int k) { return theMap.get(k, 0); }

class RandomPlayer {
public:
    explicit RandomPlayer(std::uint64_t seed) : random(seed) {}

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }

    // A few events as a player might make them between two frames, ended by
    // a Return pressed with no key held: harmless in play, and it closes any
    // kind selection that the events before it open.
    std::vector<ScriptedEvent> burst()
    {
        std::vector<ScriptedEvent> events;
        const int count = between(1, 4);
        for (int i = 0; i < count; ++i) events.push_back(oneEvent());
        events.push_back(keyDown(SDLK_RETURN, {}));
        return events;
    }

private:
    SDLKey anArrow()
    {
        static const SDLKey arrows[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
        return arrows[between(0, 3)];
    }

    // Now and then an arrow is still held while something else happens.
    std::vector<SDLKey> maybeHeldArrow() { return chance(0.2) ? std::vector<SDLKey>{anArrow()} : std::vector<SDLKey>{}; }

    ScriptedEvent oneEvent()
    {
        const int pick = between(0, 99);
        if (pick < 45) {
            const SDLKey arrow = anArrow();
            std::vector<SDLKey> held = {arrow};
            if (chance(0.1)) held.push_back(anArrow());
            return keyDown(arrow, held);
        }
        if (pick < 60) return keyUp(anArrow(), maybeHeldArrow());
        if (pick < 62) return keyDown(SDLK_r, {SDLK_r});
        if (pick < 64) return keyUp(SDLK_r, {});
        if (pick < 70) return keyDown(SDLK_ESCAPE, maybeHeldArrow());
        if (pick < 80) return keyDown(SDLK_RETURN, maybeHeldArrow());
        if (pick < 86) return quitEvent(maybeHeldArrow());
        ScriptedEvent motion{};
        motion.held = maybeHeldArrow();
        motion.event.type = SDL_MOUSEMOTION;
        motion.event.motion.type = SDL_MOUSEMOTION;
        motion.event.motion.x = static_cast<Uint16>(between(0, 447));
        motion.event.motion.y = static_cast<Uint16>(between(0, 319));
        return motion;
    }

    std::mt19937_64 random;
};

TEST(Soak, AMillionFramesOfRandomKeysKeepThePlayerOnTheGrid)
{
    const std::uint64_t seed = soakSeed();
    std::cout << "soak seed " << seed << " (set ZENK_SOAK_SEED to change it), " << soakFrames << " frames" << std::endl;

    startGame();
    if (!tileSheet) loadTiles();
    if (!pushSound) loadSounds();

    LineCounter counter;
    std::streambuf* const realOutput = std::cout.rdbuf(&counter);

    // Everything past the levels' cells carries a mark that only a stray
    // write could change.
    std::string marks = "100 30\n";
    for (int k = 0; k < allocatedCells; ++k) marks += std::to_string(outsideMark) + " ";
    theMap.load(writeFile("marks.dat", marks).c_str());

    RandomPlayer player(seed);
    level = 1;
    loadLevel(level);
    int largestGrid = theMap.getSizeX() * theMap.getSizeY();

    int nextVisit = 1;
    std::set<int> levelsPlayed;
    long quits = 0, steps = 0, selectionsChanged = 0, gamesWon = 0;
    long failedFrame = -1;
    std::string failure;

    for (long frame = 0; frame < soakFrames && failedFrame < 0; ++frame) {
        if (scriptUsedUp()) setScript(player.burst());
        if (player.chance(1.0 / 3000)) {
            nextVisit = nextVisit % levelCount + 1;  // in turn, so that a short run still sees them all
            level = nextVisit;
            loadLevel(level);
        } else if (player.chance(1.0 / 3000)) {
            loadBoard(selectionRoom);
        }

        const int colBefore = playerCol, rowBefore = playerRow, kindBefore = chosenKind;

        // One frame of the main loop, which would start afresh after a quit.
        done = 0;
        keepMusicPlaying();
        done = handleInput();
        drawMap();
        drawPlayer();
        presentFrame();
        if (level == levelCount && !boardHasPiece()) {
            ++gamesWon;  // the game would end here; play on from another level
            level = player.between(1, levelCount);
            loadLevel(level);
        } else {
            checkLevelComplete();
        }

        quits += done;
        steps += playerCol != colBefore || playerRow != rowBefore;
        selectionsChanged += chosenKind != kindBefore;
        levelsPlayed.insert(level);

        const int gridCells = theMap.getSizeX() * theMap.getSizeY();
        if (gridCells > largestGrid) largestGrid = gridCells;
        if (playerX != 32 * playerCol || playerY != 32 * playerRow) {
            failure = "pixel position is not 32 times the cell";
        } else if (!theMap.contains(playerCol, playerRow)) {
            failure = "player off the grid";
        } else if (level < 1 || level > levelCount) {
            failure = "level out of range";
        } else if (gridCells <= 0 || gridCells > allocatedCells) {
            failure = "grid larger than its room";
        } else if (frame % 4096 == 0 || frame + 1 == soakFrames) {
            for (int k = largestGrid; k < allocatedCells; ++k)
                if (element(k) != outsideMark) failure = "a cell past the grid was written: element " + std::to_string(k);
        }
        if (!failure.empty()) failedFrame = frame;
    }

    std::cout.rdbuf(realOutput);
    clearScript();
    releaseAllKeys();

    std::cout << "steps " << steps << ", quits " << quits << ", offers changed " << selectionsChanged
              << ", levels complete " << counter.levelsComplete << ", games won " << gamesWon << ", level loads "
              << counter.levelLoads << std::endl;
    ASSERT_LT(failedFrame, 0) << failure << " at frame " << failedFrame << " on level " << level << ", player ("
                              << playerCol << ", " << playerRow << ") at (" << playerX << ", " << playerY
                              << "), seed " << seed;
    // The run really played: it walked, asked to quit, chose kinds and saw
    // every level.
    EXPECT_GT(steps, soakFrames / 20);
    EXPECT_GT(quits, 0);
    EXPECT_GT(selectionsChanged, 0);
    EXPECT_EQ(levelsPlayed.size(), static_cast<std::size_t>(levelCount));
}

}  // namespace
