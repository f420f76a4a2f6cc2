#include "benchGame.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <streambuf>

#include "driver/driver.h"
#include "driver/gameState.h"
#include "present/present.h"

namespace zenkbench {

namespace {

bool started = false;

// A stream buffer that drops everything written to it.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

void prepareProcess()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (chdir(ZENK_DATA_DIR) != 0) {
        std::cerr << "cannot enter " << ZENK_DATA_DIR << "\n";
        std::exit(2);
    }
}

std::ostream& reportStream()
{
    static std::ostream report(std::cout.rdbuf());
    return report;
}

// Never destroyed: the game still writes a line as its static objects go
// away at exit.
void silenceGame()
{
    static NullBuffer* nowhere = new NullBuffer;
    reportStream();  // keeps the real standard output for the reports
    std::cout.rdbuf(nowhere);
}

void startUp()
{
    initSystem();
    setCaption();
    loadTiles();
    loadSounds();
    loadLevel(level);
    started = true;
}

void firstFrame()
{
    keepMusicPlaying();
    done = handleInput();
    drawMap();
    drawPlayer();
    presentFrame();
}

void shutDown()
{
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    music = nullptr;
    for (Mix_Chunk** cue : {&pushSound, &restartSound, &colliSound, &nextSound, &rotateSound}) {
        Mix_FreeChunk(*cue);
        *cue = nullptr;
    }
    SDL_FreeSurface(tileSheet);
    tileSheet = nullptr;
    Mix_CloseAudio();
    SDL_Quit();
    screen = nullptr;
    started = false;
}

void ensureStarted()
{
    if (!started) startUp();
}

bool levelOneLoaded() { return std::ifstream("maps/map_01.dat").good(); }

}  // namespace zenkbench
