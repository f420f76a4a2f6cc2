/*
 * Sets the sheet geometry from which drawTile works out where a tile's picture lies.
 */
#include "present/TileSet.h"

namespace {
// With tiles 32 wide, 640 / 32 = 20 stand in a row, so tile 21 is at (32, 32).
constexpr std::int32_t defaultSheetWidth = 640;
constexpr std::int32_t defaultSheetHeight = 480;
}  // namespace

TileSet::TileSet() : TileSet(32, 32, 1) {}

TileSet::TileSet(std::int32_t tileWidth, std::int32_t tileHeight, std::int32_t tileCount)
    : tileWidth(tileWidth),
      tileHeight(tileHeight),
      sheetWidth(defaultSheetWidth),
      sheetHeight(defaultSheetHeight),
      tileCount(tileCount)
{
}

TileSet::~TileSet() = default;
