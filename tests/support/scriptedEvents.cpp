/*
 * Builds key and quit events and supplies an SDL_PollEvent that replays them. setScript fills a
 * queue and raises a flag; while the flag is up, each poll writes the front entry's held keys into
 * SDL's key array, copies out its event and drops the entry. With the flag down, the poll goes on
 * to SDL.
 */
#include "scriptedEvents.h"

#include <dlfcn.h>

#include <deque>

namespace zenktest {

namespace {

bool scriptActive = false;
std::deque<ScriptedEvent> pending;

ScriptedEvent keyEvent(Uint8 type, SDLKey key, std::vector<SDLKey> held)
{
    ScriptedEvent scripted{};
    scripted.event.type = type;
    scripted.event.key.type = type;
    scripted.event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    scripted.event.key.keysym.sym = key;
    scripted.held = std::move(held);
    return scripted;
}

void setHeldKeys(const std::vector<SDLKey>& held)
{
    int count = 0;
    // SDL returns its own internal array here, so these writes are what later SDL_GetKeyState
    // calls read.
    Uint8* keys = SDL_GetKeyState(&count);
    for (int k = 0; k < count; ++k) keys[k] = 0;
    for (SDLKey key : held) keys[key] = 1;
}

}  // namespace

ScriptedEvent keyDown(SDLKey key, std::vector<SDLKey> held) { return keyEvent(SDL_KEYDOWN, key, std::move(held)); }
ScriptedEvent keyUp(SDLKey key, std::vector<SDLKey> held) { return keyEvent(SDL_KEYUP, key, std::move(held)); }

ScriptedEvent quitEvent(std::vector<SDLKey> held)
{
    ScriptedEvent scripted{};
    scripted.event.type = SDL_QUIT;
    scripted.held = std::move(held);
    return scripted;
}

void setScript(std::vector<ScriptedEvent> script)
{
    pending.assign(script.begin(), script.end());
    scriptActive = true;
}

void clearScript()
{
    pending.clear();
    scriptActive = false;
}

bool scriptUsedUp() { return pending.empty(); }

}  // namespace zenktest

// Stands in for SDL's own SDL_PollEvent in the test programs that link this
// file; the game's code calls it as it would call SDL's.
extern "C" int SDL_PollEvent(SDL_Event* event)
{
    using namespace zenktest;
    // The flag decides, not the queue: a used-up script must still answer 0 rather than let real
    // events in.
    if (!scriptActive) {
        using PollEvent = int (*)(SDL_Event*);
        // RTLD_NEXT skips this definition; a default lookup could find this very function and
        // recurse without end.
        static const auto sdlPollEvent = reinterpret_cast<PollEvent>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
        return sdlPollEvent(event);
    }
    if (pending.empty()) return 0;
    setHeldKeys(pending.front().held);
    if (event) *event = pending.front().event;
    pending.pop_front();
    return 1;
}
