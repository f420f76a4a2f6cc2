// <iostream> comes first so that the standard output stream is ready before
// theMap's constructor writes to it.
#include <iostream>

#include "driver/gameState.h"

std::int32_t level = 1;
std::int32_t playerCol = 0;
std::int32_t playerRow = 0;
std::int32_t playerX = 0;
std::int32_t playerY = 0;
std::int32_t done = 0;
std::int32_t chosenKind = 0;

SDL_Surface* screen = nullptr;
SDL_Surface* tileSheet = nullptr;

Mix_Music* music = nullptr;
Mix_Chunk* pushSound = nullptr;
Mix_Chunk* restartSound = nullptr;
Mix_Chunk* colliSound = nullptr;
Mix_Chunk* nextSound = nullptr;
Mix_Chunk* rotateSound = nullptr;

Map theMap(100, 30);
TileSet theTileSet(32, 32, 8);
