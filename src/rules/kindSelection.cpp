#include "driver/driver.h"
#include "driver/events.h"
#include "driver/gameState.h"
#include "map/boardSize.h"
#include "present/present.h"
#include "rules/rules.h"

namespace {
constexpr std::int32_t kindCount = 4;
}  // namespace

// A loop of frames of its own, inside the step that merged the two pieces:
// the merged cell shows the kind on offer until the player confirms it.
void chooseKind(std::int32_t col, std::int32_t row)
{
    tellKindOffered(chosenKind);
    while (!done) {
        done = chooseKindInput();
        drawMap();
        drawPlayer();
        drawTile(col * cellPixels, row * cellPixels, chosenKind);
        presentFrame();
    }
    theMap.set(col, row, chosenKind);
    tellKindChosen(chosenKind);
}

// Up and Down step the offer for every event taken while they are held,
// whatever the event; Return, or a request to close the window, confirms.
std::int32_t chooseKindInput()
{
    postSignalledQuit();
    std::int32_t confirmed = 0;
    const Uint8* keys = SDL_GetKeyState(nullptr);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        const std::int32_t offered = chosenKind;
        if (keys[SDLK_UP]) {
            ++chosenKind;
            playCue(rotateSound);
        }
        if (keys[SDLK_DOWN]) {
            --chosenKind;
            playCue(rotateSound);
        }
        if (chosenKind < 0) chosenKind = kindCount - 1;
        if (chosenKind == kindCount) chosenKind = 0;
        if (chosenKind != offered) tellKindOffered(chosenKind);
        if (event.type == SDL_QUIT) confirmed = 1;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_RETURN) confirmed = 1;
    }
    return confirmed;
}
