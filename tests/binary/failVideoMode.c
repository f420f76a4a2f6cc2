/* Loaded into the game with LD_PRELOAD, it plays a display that cannot be
   opened: SDL itself starts, but no video mode can be set. */
#include <SDL.h>

SDL_Surface* SDL_SetVideoMode(int width, int height, int bitsPerPixel, Uint32 flags)
{
    (void)width;
    (void)height;
    (void)bitsPerPixel;
    (void)flags;
    return NULL;
}
