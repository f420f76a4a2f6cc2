#pragma once

// Everything the game remembers between frames, in one place.

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>

#include "map/Map.h"
#include "present/TileSet.h"

extern std::int32_t level;       // the level being played, 1 to 15
extern std::int32_t playerCol;   // the player's cell
extern std::int32_t playerRow;
extern std::int32_t playerX;     // the player's pixel position, 32 x the cell
extern std::int32_t playerY;
extern std::int32_t done;        // nonzero ends the main loop (and a kind selection)
extern std::int32_t chosenKind;  // the kind offered when two kind-2 pieces merge

extern SDL_Surface* screen;      // the window
extern SDL_Surface* tileSheet;   // gfx/tiles.bmp as loaded

extern Mix_Music* music;         // the tune, played again whenever it ends
extern Mix_Chunk* pushSound;     // the cues
extern Mix_Chunk* restartSound;
extern Mix_Chunk* colliSound;
extern Mix_Chunk* nextSound;
extern Mix_Chunk* rotateSound;

extern Map theMap;               // the board, room for 100 x 30 cells
extern TileSet theTileSet;       // 32 x 32 tiles, 8 of them
