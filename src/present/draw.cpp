#include <algorithm>
#include <cstdint>
#include <iostream>

#include "driver/gameState.h"
#include "map/boardSize.h"
#include "present/present.h"
#include "rules/cellKind.h"

void loadTiles()
{
    SDL_RWops* file = SDL_RWFromFile("gfx/tiles.bmp", "rb");
    if (sheetHeaderFitsFile(file)) {
        tileSheet = SDL_LoadBMP_RW(file, 1);
    } else {
        SDL_RWclose(file);
    }
    if (!tileSheet) std::cout << "Tiles file not found, error\n";
}

// SDL keeps rectangle corners in 16 bits. A corner beyond that lies outside
// every surface, so there is nothing to copy; skipping it also keeps it from
// wrapping round onto some other tile.
static bool fitsRect(std::int64_t v) { return v >= INT16_MIN && v <= INT16_MAX; }

void drawRegion(SDL_Surface* source, std::int32_t srcX, std::int32_t srcY, std::int32_t width,
                std::int32_t height, std::int32_t x, std::int32_t y)
{
    if (!source || !screen) return;
    if (!fitsRect(srcX) || !fitsRect(srcY) || !fitsRect(x) || !fitsRect(y)) return;
    SDL_Rect from;
    from.x = static_cast<Sint16>(srcX);
    from.y = static_cast<Sint16>(srcY);
    from.w = static_cast<Uint16>(width);
    from.h = static_cast<Uint16>(height);
    SDL_Rect to;
    to.x = static_cast<Sint16>(x);
    to.y = static_cast<Sint16>(y);
    to.w = 0;
    to.h = 0;
    SDL_UpperBlit(source, &from, screen, &to);
}

void drawTile(std::int32_t x, std::int32_t y, std::int32_t index)
{
    const std::int32_t tilesPerRow = theTileSet.sheetWidth / theTileSet.tileWidth;
    const std::int64_t srcX = std::int64_t{index % tilesPerRow} * theTileSet.tileWidth;
    const std::int64_t srcY = std::int64_t{index / tilesPerRow} * theTileSet.tileHeight;
    if (!fitsRect(srcX) || !fitsRect(srcY)) return;
    drawRegion(tileSheet, static_cast<std::int32_t>(srcX), static_cast<std::int32_t>(srcY),
               theTileSet.tileWidth, theTileSet.tileHeight, x, y);
}

// Only the visible 14 x 10 board is drawn; a smaller grid leaves the cells
// outside it unpainted rather than reading past its edge.
void drawMap()
{
    const std::int32_t rows = std::min(boardRows, theMap.getSizeY());
    const std::int32_t columns = std::min(boardColumns, theMap.getSizeX());
    for (std::int32_t row = 0; row < rows; ++row)
        for (std::int32_t column = 0; column < columns; ++column)
            drawTile(column * theTileSet.tileWidth, row * theTileSet.tileHeight, theMap.get(column, row));
}

void drawPlayer() { drawTile(playerX, playerY, PlayerTile); }

void presentFrame()
{
    if (screen) SDL_Flip(screen);
}
