#include "driver/gameState.h"
#include "present/present.h"

namespace {

Mix_Chunk* loadCue(const char* path) { return Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1); }

// Every cue goes to this one channel, so at most one sounds at a time.
constexpr int cueChannel = 0;

}  // namespace

// A sound that cannot be loaded stays null; the mixer then refuses to play
// it and the game runs on without it.
void loadSounds()
{
    music = Mix_LoadMUS("sounds/Zenk.xm");
    pushSound = loadCue("sounds/push.wav");
    restartSound = loadCue("sounds/restart.wav");
    colliSound = loadCue("sounds/colli.wav");
    nextSound = loadCue("sounds/next.wav");
    rotateSound = loadCue("sounds/rotate.wav");
}

void playCue(Mix_Chunk* sound) { Mix_PlayChannelTimed(cueChannel, sound, 0, -1); }

// The mixer plays the module once and stops; starting it again whenever it
// has stopped makes the tune repeat for as long as the game runs.
void keepMusicPlaying()
{
    if (!Mix_PlayingMusic()) Mix_PlayMusic(music, 1);
}
