#pragma once

// The board the game shows: 14 x 10 cells of 32 x 32 pixels, which is the
// window's size. A map file may hold a larger grid; only these cells are
// drawn, and only these are looked at for pieces left.
constexpr int boardColumns = 14;
constexpr int boardRows = 10;
constexpr int cellPixels = 32;
