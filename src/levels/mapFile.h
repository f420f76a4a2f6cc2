#pragma once

#include <cstdint>
#include <ostream>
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

// Map files have two readers, which share what a file's sizes must be. The
// game's (Map::load) is lenient: it takes what numbers it can, and a damaged
// cell repeats the last one read, so that any file leaves a whole grid. The
// solver's (below) is strict and says where a file is wrong: a level it
// checks must be the level the game loads, not a repaired one.

// Sizes a map file may have, for a grid of `capacity` cells: both positive,
// their product within it.
inline bool mapSizesFit(std::int64_t sizeX, std::int64_t sizeY, std::int64_t capacity)
{
    return sizeX > 0 && sizeY > 0 && sizeX * sizeY <= capacity;
}

// Reads the map file format: sizeX, sizeY, then sizeX * sizeY cell values,
// all decimal integers separated by whitespace. Returns false and says why in
// `error` when the text is not a well-formed map; `board` is then untouched.
bool parseMapText(const std::string& text, Board& board, std::string& error);

// The same for a file on disk; a file that cannot be read is an error too.
bool readMapFile(const std::string& path, Board& board, std::string& error);

// How a map file's numbers are laid out: the shipped levels and the solver
// write the sizes, then a row of cells, to a line; the game's Map::save a
// number to a line. Every reader takes either.
enum class MapLayout { rowALine, numberALine };

// The one writer of map files: sizeX, sizeY, then the cells row by row.
void writeMap(std::ostream& out, std::int32_t sizeX, std::int32_t sizeY,
              const std::int32_t* cells, MapLayout layout);

// The board as a map file's text, a row to a line.
std::string mapText(const Board& board);

