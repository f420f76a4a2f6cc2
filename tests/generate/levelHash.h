#pragma once

#include <cstdint>
#include <string>

#include "generate/solverFace.h"

// The tests' own hash and text of a level, so that what they pin is
// written here and not by the code they test.

inline uint64_t fnv1a64(const std::string& text)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char byte : text) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// The cell values as digits, row 0 first, then "@COL,ROW".
inline std::string levelHashText(const Board& board, LevelStart start)
{
    std::string text;
    for (int value : board.cells) text += static_cast<char>('0' + value);
    return text + "@" + std::to_string(start.col) + "," + std::to_string(start.row);
}
