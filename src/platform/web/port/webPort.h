#pragma once

// The browser's side of SDL, for the game's own sources: the web build
// compiles every game file with this header included first (-include), so the
// few SDL calls that act differently under Emscripten reach the wrappers in
// webPort.cpp instead, and the game's code stays one copy for every platform.
// Each wrapper says what it covers and why.

#include <SDL.h>
#include <SDL_mixer.h>

// Emscripten's SDL has the SDL 1.2 call, but its headers are of a later SDL
// and leave it out. Its key state is 64 KiB long and indexed by the key codes
// these headers give (SDLK_UP is 1106 here, not 273), so it needs no mapping.
extern "C" Uint8* SDL_GetKeyState(int* numkeys);

int webFlip(SDL_Surface* screen);
SDL_Surface* webSetVideoMode(int width, int height, int bitsPerPixel, Uint32 flags);
int webOpenAudio(int frequency, Uint16 format, int channels, int chunkSize);
void webQuit();
Mix_Music* webLoadMusic(const char* file);
int webPlayMusic(Mix_Music* music, int loops);
Mix_Chunk* webLoadWAV_RW(SDL_RWops* file, int freeFile);
int webPlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks);
int webUpperBlit(SDL_Surface* source, SDL_Rect* from, SDL_Surface* target, SDL_Rect* to);

#define SDL_Flip webFlip
#define SDL_SetVideoMode webSetVideoMode
#define Mix_OpenAudio webOpenAudio
#define SDL_Quit webQuit
#define Mix_LoadMUS webLoadMusic
#define Mix_PlayMusic webPlayMusic
#define Mix_LoadWAV_RW webLoadWAV_RW
#define Mix_PlayChannelTimed webPlayChannelTimed
#define SDL_UpperBlit webUpperBlit
