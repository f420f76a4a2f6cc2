#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>

// Pictures: the tile sheet and everything drawn on the screen. Each frame
// repaints the whole board, then the player; nothing is ever erased.
void loadTiles();
bool sheetHeaderFitsFile(SDL_RWops* file);  // false: the header claims more pixels than the file holds
void drawRegion(SDL_Surface* source, std::int32_t srcX, std::int32_t srcY, std::int32_t width,
                std::int32_t height, std::int32_t x, std::int32_t y);
void drawTile(std::int32_t x, std::int32_t y, std::int32_t index);
void drawMap();
void drawPlayer();
void presentFrame();  // shows the finished frame

// Sound: the tune, and the cues that all share mixer channel 0, so a new cue
// cuts off the one before it.
void loadSounds();
void playCue(Mix_Chunk* sound);
void keepMusicPlaying();
