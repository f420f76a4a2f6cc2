/*
 * Stands between the game and the SDL libraries: its own Mix_PlayChannelTimed and SDL_Flip receive
 * the game's calls, pass them on and record them for the tests. The file-scope state is shared by
 * both hooks and the functions that read or reset it, and it outlives a single test.
 */
#include "gameWatch.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "driver/gameState.h"
#include "scriptedEvents.h"

namespace zenktest {

namespace {

std::vector<std::string> started;
std::function<void()> frameWatcher;
int frames = 0;
int framesSinceReset = 0;

template <typename Function>
Function next(const char* name)
{
    // RTLD_NEXT skips this definition and finds the library's; a call by plain name would recurse.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

std::vector<std::string> cuesStarted() { return started; }
void forgetCues() { started.clear(); }

void watchFrames(std::function<void()> watcher)
{
    frameWatcher = std::move(watcher);
    // Both counts restart with each new watcher, even an empty one.
    frames = 0;
    framesSinceReset = 0;
}

int framesPresented() { return frames; }
void resetStallGuard() { framesSinceReset = 0; }

}  // namespace zenktest

// The game plays every cue through this call, on channel 0.
int Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks)
{
    using namespace zenktest;
    using Play = int (*)(int, Mix_Chunk*, int, int);
    static const auto mixerPlay = next<Play>("Mix_PlayChannelTimed");
    const int result = mixerPlay(channel, chunk, loops, ticks);
    // Name the chunk by the cue globals, the same way cuePlaying() does.
    std::string name = "other";
    if (chunk == pushSound) name = "push";
    if (chunk == colliSound) name = "colli";
    if (chunk == restartSound) name = "restart";
    if (chunk == nextSound) name = "next";
    if (chunk == rotateSound) name = "rotate";
    // Logged whatever the mixer returned, so a failed start is listed too.
    started.push_back(name);
    return result;
}

int SDL_Flip(SDL_Surface* surface)
{
    using namespace zenktest;
    using Flip = int (*)(SDL_Surface*);
    static const auto sdlFlip = next<Flip>("SDL_Flip");
    const int result = sdlFlip(surface);
    ++frames;
    // Runs after the count, so framesPresented() already includes this frame when the watcher
    // asks.
    if (frameWatcher) frameWatcher();
    if (++framesSinceReset >= stallFrames) {
        framesSinceReset = 0;
        ADD_FAILURE() << "the game waited " << stallFrames << " frames for input the test never gave";
        // The failure does not stop the test, so these keys let the game out of its wait: Return
        // settles a kind selection and Escape ends the main loop.
        setScript({keyDown(SDLK_RETURN, {}), keyDown(SDLK_ESCAPE, {})});
    }
    return result;
}
