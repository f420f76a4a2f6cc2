#include <csignal>
#include <cstdlib>
#include <iostream>

#include "driver/driver.h"
#include "driver/events.h"
#include "driver/gameState.h"
#include "map/boardSize.h"
#include "present/present.h"
#include "rules/rules.h"

namespace {

constexpr int windowWidth = boardColumns * cellPixels;  // 448
constexpr int windowHeight = boardRows * cellPixels;    // 320
constexpr int windowDepth = 16;
constexpr int step = cellPixels;  // pixels in one step of the player

// The arrow keys in the order they are tested: when several are held, the
// first one held wins.
struct Arrow {
    SDLKey key;
    std::int32_t* coordinate;  // the pixel coordinate the step changes
    int delta;
    void (*move)();
};

const Arrow arrows[] = {
    {SDLK_UP, &playerY, -step, moveUp},
    {SDLK_DOWN, &playerY, +step, moveDown},
    {SDLK_RIGHT, &playerX, +step, moveRight},
    {SDLK_LEFT, &playerX, -step, moveLeft},
};

// A SIGINT or SIGTERM that has come and is not yet a quit event.
volatile std::sig_atomic_t quitSignalled = 0;

void noteQuitSignal(int) { quitSignalled = 1; }

// Takes `sig` over unless the game was started with it ignored or handled
// already, which is left as it was, as SDL itself would.
void catchQuitSignal(int sig)
{
    const auto previous = std::signal(sig, noteQuitSignal);
    if (previous != SIG_DFL && previous != SIG_ERR) std::signal(sig, previous);
}

}  // namespace

void initSystem()
{
    std::atexit(SDL_Quit);  // first, so that SDL is shut down on every way out

    // SIGINT and SIGTERM ask the game to quit, as closing the window does.
    // SDL would catch them itself, but its handler puts the quit event on
    // its queue from inside the signal, taking the queue's lock: a signal
    // that lands while the main thread is halfway through taking or giving
    // back that lock leaves the game waiting on itself for ever, and one
    // that lands while SDL_Init is still setting the queue up is lost. SDL
    // leaves a signal alone that already has a handler, so the game catches
    // both first, only notes them, and queues the quit event from the main
    // thread before it next reads the queue (postSignalledQuit).
    catchQuitSignal(SIGINT);
    catchQuitSignal(SIGTERM);

    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO) == -1) {
        std::cout << "SDL init failed\n";
        std::exit(1);
    }

    screen = SDL_SetVideoMode(windowWidth, windowHeight, windowDepth, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!screen) {
        // Nothing can be shown without a window; end as a failed start does.
        std::cout << "SDL failed\n";
        std::exit(1);
    }

    if (Mix_OpenAudio(22050, AUDIO_S16MSB, 2, 2048) < 0) {
        std::cout << "Warning: Couldn't set 44100 Hz 16-bit audio\n- Reason: " << SDL_GetError() << "\n";
    }
}

void postSignalledQuit()
{
    if (!quitSignalled) return;
    quitSignalled = 0;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void setCaption() { SDL_WM_SetCaption("AmigaOS4 ZENK  -  By the ZENK team", "ZENK"); }

void mainLoop()
{
    done = 0;
    while (!done) runFrame();
}

// The quit flag is tested only when the next frame would start, so the frame
// that asks to quit is still drawn, shown and tested for completion.
void runFrame()
{
    tellFrameTop();
    keepMusicPlaying();
    done = handleInput();
    drawMap();
    drawPlayer();
    presentFrame();
    checkLevelComplete();
}

// A step is decided by the arrow key held when an event is taken from the
// queue, whatever that event is, and ends the polling for this frame; the
// events behind it wait for the next frame.
int handleInput()
{
    postSignalledQuit();
    int quit = 0;
    const Uint8* keys = SDL_GetKeyState(nullptr);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        for (const Arrow& arrow : arrows) {
            if (keys[arrow.key]) {
                *arrow.coordinate += arrow.delta;
                arrow.move();
                return quit;
            }
        }
        if (keys[SDLK_r]) {
            tellStep({StepDone::Restart});
            restartLevel();
        }
        if (event.type == SDL_QUIT) quit = 1;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) quit = 1;
    }
    return quit;
}
