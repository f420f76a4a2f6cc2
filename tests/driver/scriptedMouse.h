#pragma once

#include <vector>

#include "scriptedEvents.h"

namespace zenktest {

// A mouse movement taken from the scripted queue while `held` keys are down.
inline ScriptedEvent mouseMotion(std::vector<SDLKey> held)
{
    ScriptedEvent scripted{};
    scripted.event.type = SDL_MOUSEMOTION;
    scripted.event.motion.type = SDL_MOUSEMOTION;
    scripted.held = std::move(held);
    return scripted;
}

}  // namespace zenktest
