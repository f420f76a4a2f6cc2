#pragma once

#include <string>

#include "rules/cellKind.h"
#include "levels/levelText.h"

// What the text format's characters and key lines stand for: the one table
// that levelText.cpp reads by and levelTextWrite.cpp writes by.

// The legend: a character for each cell value; '@' is the start, on floor.
struct Symbol {
    char character;
    int cell;
};
inline constexpr Symbol legend[] = {
    {'#', Wall},   {'.', Floor},  {'_', Hole},   {'S', Piece0},     {'D', Piece1},
    {'G', Piece2}, {'T', Piece3}, {'F', PlayerTile}, {'@', Floor},
};
inline constexpr char startSymbol = '@';
inline const char* const legendList = "one of # . _ S D G T F @";

inline const Symbol* symbolOf(char character)
{
    for (const Symbol& symbol : legend)
        if (symbol.character == character) return &symbol;
    return nullptr;
}

inline char characterOf(int cell)
{
    for (const Symbol& symbol : legend)
        if (symbol.cell == cell) return symbol.character;
    return '?';
}

// The lines a level's text may have besides its grid.
inline std::string TextLevel::* textKey(const std::string& key)
{
    if (key == "Title") return &TextLevel::title;
    if (key == "Author") return &TextLevel::author;
    if (key == "Comment") return &TextLevel::comment;
    return nullptr;
}
