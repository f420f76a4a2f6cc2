// zenk-sdl-baseline: SDL started and nothing else, the way the game starts
// it (448x320x16 window, 22050 Hz audio), waiting for a quit. The memory it
// takes is SDL's own share of the game's.

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

int main(int, char**)
{
    std::atexit(SDL_Quit);
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO) == -1) return 1;
    if (!SDL_SetVideoMode(448, 320, 16, SDL_HWSURFACE | SDL_DOUBLEBUF)) return 1;
    Mix_OpenAudio(22050, AUDIO_S16MSB, 2, 2048);
    SDL_Event event;
    while (SDL_WaitEvent(&event))
        if (event.type == SDL_QUIT) break;
    return 0;
}
