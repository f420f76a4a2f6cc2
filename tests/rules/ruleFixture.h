#pragma once

// What the rule tests share: the four directions, boards drawn once (as seen
// walking right) and turned to face each direction, a key press through the
// game's own input handling, and the checks that a restart or a picture on
// screen are what they should be.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scriptedEvents.h"

namespace zenktest {

// Every rule test starts the game the same way: SDL on its dummy drivers, the
// test cues in place, level 1, no key held and nothing queued.
class RuleTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

struct Direction {
    const char* name;
    SDLKey key;
    int dCol;
    int dRow;
};

extern const Direction directions[4];
const Direction& direction(SDLKey key);

// A board drawn as it looks when the player walks right, turned so that the
// same walk goes the given way: mirrored for Left, turned on its side for
// Down and Up.
std::vector<std::string> facing(const std::vector<std::string>& rightward, const Direction& d);

// Loads a board in loadBoard's letters, in which 'k' and 'c' mark two cells
// whose values are then set to `k` and `c` (any values, outside 0 to 7 too).
struct Cell {
    int col;
    int row;
};
struct PlacedBoard {
    Cell k;
    Cell c;
};
PlacedBoard placeBoard(const std::vector<std::string>& rows, int k = 0, int c = 0);

// The grid as it stands: its sizes, then its cells.
std::vector<int> gridNow();

// One press of an arrow as a player makes it: the key goes down (the frame's
// handleInput takes it), then comes up (the next frame's handleInput takes
// that); `afterPress` are further events queued behind the key-down, for a
// kind selection that the step may open. Each result is stored into done, as
// the main loop does, and the player's pixel position is checked against
// its cell after each.
void press(const Direction& d, const std::vector<ScriptedEvent>& afterPress = {});

// The level was restarted: level 1's file was read again (stdout shows it),
// the grid holds what loading that file gives, and the player stands on
// level 1's start cell.
void expectLevel1Restarted(const std::string& stdoutText);

// The screen shows tile `index` of the tile sheet on cell (col, row).
bool screenShowsTile(Cell cell, int index);

}  // namespace zenktest
