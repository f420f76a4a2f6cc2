#pragma once

// A scripted event source for tests where the held keys must change between
// events taken in one call (the kind selection drains the whole queue in one
// go). While a script is set, SDL_PollEvent hands out its events one by one
// and, as it hands out each, sets SDL's key-state array to the keys held at
// that moment, just as SDL's drivers update it when they pump. With no
// script, SDL_PollEvent is SDL's own.

#include <SDL.h>

#include <vector>

namespace zenktest {

struct ScriptedEvent {
    SDL_Event event;
    std::vector<SDLKey> held;  // keys held while this event is taken
};

ScriptedEvent keyDown(SDLKey key, std::vector<SDLKey> held);
ScriptedEvent keyUp(SDLKey key, std::vector<SDLKey> held);
ScriptedEvent quitEvent(std::vector<SDLKey> held = {});

// Replaces any script still pending. Once the script is used up, SDL_PollEvent
// reports an empty queue until a new script is set or the script is cleared.
void setScript(std::vector<ScriptedEvent> script);
void clearScript();
bool scriptUsedUp();

}  // namespace zenktest
