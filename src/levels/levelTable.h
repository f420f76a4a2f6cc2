#pragma once

#include <string>

// The levels in the order the game plays them: each one's map file, in the
// game data's maps folder, and the cell the player starts on. The one copy
// of the table: the game, the solver and its tools, the tests read it here,
// and the play tests' Python reads these rows (tests/play/zenkplay.py), so
// each row stays on a line of its own.
struct LevelStart {
    int col;
    int row;
};

struct LevelEntry {
    const char* mapFile;
    LevelStart start;
};

inline constexpr LevelEntry levelTable[] = {
    {"map_01.dat", {5, 3}},
    {"map_02.dat", {1, 5}},
    {"map_03.dat", {2, 2}},
    {"map_04.dat", {6, 3}},
    {"map_05.dat", {6, 5}},
    {"map_06.dat", {1, 1}},
    {"map_07.dat", {7, 4}},
    {"map_08.dat", {1, 4}},
    {"map_09.dat", {6, 5}},
    {"map_10.dat", {12, 2}},
    {"map_11.dat", {2, 1}},
    {"map_12.dat", {1, 1}},
    {"map_13.dat", {1, 4}},
    {"map_14.dat", {11, 6}},
    {"map_15.dat", {1, 6}},
};

constexpr int levelCount = sizeof levelTable / sizeof levelTable[0];

// The folder of the game's data that holds the map files.
inline constexpr char levelFolder[] = "maps";

// Level n, 1 to levelCount: where the player starts, and its map file's
// name ("map_01.dat").
inline LevelStart levelStart(int level) { return levelTable[level - 1].start; }
inline std::string levelFileName(int level) { return levelTable[level - 1].mapFile; }
