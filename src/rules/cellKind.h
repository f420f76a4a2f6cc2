#pragma once

// What a cell value of the board means. The value is also the number of the
// cell's picture in the tile sheet. The player is never stored in the grid.
enum CellKind : int {
    Piece0 = 0,
    Piece1 = 1,
    Piece2 = 2,
    Piece3 = 3,
    PlayerTile = 4,
    Hole = 5,
    Wall = 6,
    Floor = 7,
};

// The kinds of piece, Piece0 to Piece3: a piece's value is its kind.
constexpr int pieceKinds = Piece3 + 1;

inline bool isPiece(int value) { return value >= Piece0 && value <= Piece3; }
