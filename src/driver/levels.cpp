#include <cstdlib>
#include <iostream>

#include "driver/driver.h"
#include "driver/events.h"
#include "driver/gameState.h"
#include "map/boardSize.h"
#include "present/present.h"
#include "rules/cellKind.h"

namespace {

struct Level {
    const char* mapFile;
    std::int32_t startCol;
    std::int32_t startRow;
};

// Not const: a level link in the browser moves the last level's start.
Level levels[] = {
    {"maps/map_01.dat", 5, 3},  {"maps/map_02.dat", 1, 5},  {"maps/map_03.dat", 2, 2},
    {"maps/map_04.dat", 6, 3},  {"maps/map_05.dat", 6, 5},  {"maps/map_06.dat", 1, 1},
    {"maps/map_07.dat", 7, 4},  {"maps/map_08.dat", 1, 4},  {"maps/map_09.dat", 6, 5},
    {"maps/map_10.dat", 12, 2}, {"maps/map_11.dat", 2, 1},  {"maps/map_12.dat", 1, 1},
    {"maps/map_13.dat", 1, 4},  {"maps/map_14.dat", 11, 6}, {"maps/map_15.dat", 1, 6},
};

constexpr std::int32_t levelCount = sizeof levels / sizeof levels[0];

// Cells outside a grid smaller than the board hold no piece.
bool boardHasPiece()
{
    for (std::int32_t row = 0; row < boardRows; ++row)
        for (std::int32_t col = 0; col < boardColumns; ++col)
            if (theMap.contains(col, row) && isPiece(theMap.get(col, row))) return true;
    return false;
}

}  // namespace

void loadLevel(std::int32_t levelNumber)
{
    if (levelNumber < 1 || levelNumber > levelCount) return;
    const Level& entry = levels[levelNumber - 1];
    if (levelNumber >= 2) playCue(nextSound);
    theMap.load(entry.mapFile);
    playerCol = entry.startCol;
    playerRow = entry.startRow;
    playerX = entry.startCol * cellPixels;
    playerY = entry.startRow * cellPixels;
    static std::int32_t loadedLast = 0;
    tellLevelLoaded(levelNumber, levelNumber == loadedLast);
    loadedLast = levelNumber;
}

void checkLevelComplete()
{
    if (boardHasPiece()) return;
    ++level;
    if (level > levelCount) std::exit(1);  // the last level is solved: the game is over
    loadLevel(level);
    std::cout << "level complete\n";
}

void setLevelStart(std::int32_t levelNumber, std::int32_t col, std::int32_t row)
{
    if (levelNumber < 1 || levelNumber > levelCount) return;
    levels[levelNumber - 1].startCol = col;
    levels[levelNumber - 1].startRow = row;
}

void restartLevel()
{
    loadLevel(level);
    playCue(restartSound);
}
