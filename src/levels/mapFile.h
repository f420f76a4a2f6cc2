#pragma once

#include <string>
#include <vector>

// A level as its map file gives it: a grid of cell values, row after row,
// column fastest. The player is not part of it.
struct Board {
    int sizeX = 0;
    int sizeY = 0;
    std::vector<int> cells;

    bool inside(int col, int row) const
    {
        return col >= 0 && col < sizeX && row >= 0 && row < sizeY;
    }
    int index(int col, int row) const { return col + row * sizeX; }
    int at(int col, int row) const { return cells[index(col, row)]; }
};

// The game's map holds at most 100 x 30 cells; a larger file is refused.
constexpr int maxBoardCells = 3000;

// Reads the map file format: sizeX, sizeY, then sizeX * sizeY cell values,
// all decimal integers separated by whitespace. Returns false and says why in
// `error` when the text is not a well-formed map; `board` is then untouched.
bool parseMapText(const std::string& text, Board& board, std::string& error);

// The same for a file on disk; a file that cannot be read is an error too.
bool readMapFile(const std::string& path, Board& board, std::string& error);
