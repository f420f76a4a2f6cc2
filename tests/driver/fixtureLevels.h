#pragma once

// Fifteen small level files written by the tests, so that which file was
// loaded, and when, can be seen whatever the shipped levels hold.

#include <array>
#include <functional>
#include <string>

#include "levels/levelTable.h"

namespace zenktest {

using StartCell = LevelStart;

// The start cell of every level, as the game's level table gives it;
// index 0 is unused.
extern const std::array<StartCell, levelCount + 1> startCells;

// Writes the table's map files (maps/map_01.dat to maps/map_15.dat) into a fresh directory and makes
// it the working directory. Level n is 14 x 10, walled round, with floor
// inside, one kind-1 piece at (12, 8), and the value 100 + n in its top-left
// corner to say which level it is.
void enterFixtureLevels();

// "maps/map_NN.dat", the file of level n, relative to the working directory.
std::string levelPath(int levelNumber);

// The level whose file theMap holds, read from its top-left corner.
int loadedLevel();

// The cell at (12, 8) where every fixture level keeps its piece.
constexpr int pieceCol = 12;
constexpr int pieceRow = 8;

// What channel 0 is playing at the moment the game opens the file of level
// `levelNumber` while `action` runs: the file is swapped for a pipe whose
// writer waits for the game to open it, listens, and only then hands over the
// level's text. "not opened" if the file was never opened.
std::string cueWhenLevelFileIsOpened(int levelNumber, const std::function<void()>& action);

}  // namespace zenktest
