#pragma once

#include "levels/mapFile.h"
#include "map/boardSize.h"

// The grid's geometry: the four directions, a cell's neighbours, its edge,
// and the part of it the completion test sees.

enum class Direction { Up, Down, Left, Right };

constexpr Direction allDirections[] = {Direction::Up, Direction::Down, Direction::Left,
                                       Direction::Right};

inline Direction opposite(Direction direction)
{
    static const Direction back[] = {Direction::Down, Direction::Up, Direction::Right,
                                     Direction::Left};
    return back[static_cast<int>(direction)];
}

inline bool neighbour(const Board& board, int index, Direction direction, int& next)
{
    static const int colStep[] = {0, 0, -1, 1};
    static const int rowStep[] = {-1, 1, 0, 0};
    const int d = static_cast<int>(direction);
    const int col = index % board.sizeX + colStep[d];
    const int row = index / board.sizeX + rowStep[d];
    if (!board.inside(col, row)) return false;
    next = board.index(col, row);
    return true;
}

// The completion test looks at the board the game shows only.
inline bool visible(const Board& board, int index)
{
    return index % board.sizeX < boardColumns && index / board.sizeX < boardRows;
}

inline bool onEdge(const Board& board, int index)
{
    const int col = index % board.sizeX, row = index / board.sizeX;
    return col == 0 || row == 0 || col == board.sizeX - 1 || row == board.sizeY - 1;
}
