#pragma once

#include <string>
#include <vector>

#include "levels/mapFile.h"

// A board drawn as text, one string per row:
//   # wall   . floor   O hole   0 1 2 3 a piece   @ floor, the player's start
struct DrawnBoard {
    Board board;
    int startCol = -1;
    int startRow = -1;
};

inline DrawnBoard draw(const std::vector<std::string>& rows)
{
    DrawnBoard drawn;
    drawn.board.sizeY = static_cast<int>(rows.size());
    drawn.board.sizeX = static_cast<int>(rows.at(0).size());
    const std::string symbols = "0123?O#.";
    for (int row = 0; row < drawn.board.sizeY; ++row)
        for (int col = 0; col < drawn.board.sizeX; ++col) {
            const char c = rows[row].at(col);
            if (c == '@') {
                drawn.startCol = col;
                drawn.startRow = row;
            }
            drawn.board.cells.push_back(c == '@' ? 7 : static_cast<int>(symbols.find(c)));
        }
    return drawn;
}
