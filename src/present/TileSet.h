#pragma once

#include <cstdint>

// Geometry of the tile sheet: square tiles standing in rows across a sheet
// of a fixed size. Tile n is the picture of cell value n.
class TileSet {
public:
    TileSet();
    TileSet(std::int32_t tileWidth, std::int32_t tileHeight, std::int32_t tileCount);
    ~TileSet();

    std::int32_t tileWidth;
    std::int32_t tileHeight;
    std::int32_t sheetWidth;   // sets how many tiles stand in one row
    std::int32_t sheetHeight;
    std::int32_t tileCount;
};
