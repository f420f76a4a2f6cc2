#pragma once

#include <string>

// The fifteen levels: each one's map file and the player's start cell, the
// same table the game plays them by.
struct LevelStart {
    int col;
    int row;
};

constexpr int levelCount = 15;

// Level n (1 to 15) starts at levelStarts[n - 1].
extern const LevelStart levelStarts[levelCount];

// "map_01.dat" to "map_15.dat".
std::string levelFileName(int level);
