#include <array>
#include <cstdlib>
#include <iostream>
#include <string>

#include "driver/driver.h"
#include "driver/events.h"
#include "driver/gameState.h"
#include "levels/levelTable.h"
#include "map/boardSize.h"
#include "present/present.h"
#include "rules/cellKind.h"

namespace {

constexpr std::array<LevelStart, levelCount> tableStarts()
{
    std::array<LevelStart, levelCount> table{};
    for (int i = 0; i < levelCount; ++i) table[i] = levelTable[i].start;
    return table;
}

// The table's starts; not const: a level link in the browser moves the last
// level's start.
std::array<LevelStart, levelCount> starts = tableStarts();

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
    const LevelStart start = starts[levelNumber - 1];
    if (levelNumber >= 2) playCue(nextSound);
    theMap.load((std::string(levelFolder) + "/" + levelFileName(levelNumber)).c_str());
    playerCol = start.col;
    playerRow = start.row;
    playerX = start.col * cellPixels;
    playerY = start.row * cellPixels;
    static std::int32_t loadedLast = 0;
    tellLevelLoaded(levelNumber, levelNumber == loadedLast);
    loadedLast = levelNumber;
}

void checkLevelComplete()
{
    if (boardHasPiece()) return;
    // Raised before the range test, so solving level 15 gives 16 and exits without a load.
    ++level;
    if (level > levelCount) std::exit(1);  // the last level is solved: the game is over
    loadLevel(level);
    std::cout << "level complete\n";
}

void setLevelStart(std::int32_t levelNumber, std::int32_t col, std::int32_t row)
{
    if (levelNumber < 1 || levelNumber > levelCount) return;
    starts[levelNumber - 1] = LevelStart{col, row};
}

void restartLevel()
{
    loadLevel(level);
    // From level 2 on, loadLevel has already asked for nextSound before this cue.
    playCue(restartSound);
}
