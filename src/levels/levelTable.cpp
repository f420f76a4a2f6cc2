/*
 * Holds the start cells, level 1 at index 0, and spells map names, 7 as "map_07.dat".
 */
#include "levels/levelTable.h"

const LevelStart levelStarts[levelCount] = {
    {5, 3}, {1, 5}, {2, 2}, {6, 3},  {6, 5},  {1, 1}, {7, 4}, {1, 4},
    {6, 5}, {12, 2}, {2, 1}, {1, 1}, {1, 4}, {11, 6}, {1, 6},
};

std::string levelFileName(int level)
{
    return std::string("map_") + (level < 10 ? "0" : "") + std::to_string(level) + ".dat";
}
