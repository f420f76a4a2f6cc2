#pragma once

// The game started the way main starts it, so the benchmarks time the real
// start-up and the real frame rather than a copy of them.

#include <ostream>

namespace zenkbench {

// Dummy video and audio unless the environment names other drivers, and
// the game's asset tree as the working directory, as the game expects.
void prepareProcess();

// The game writes progress lines to standard output; benchmark reports go
// through reportStream() so the two do not mix.
void silenceGame();
std::ostream& reportStream();

// main's start-up: initSystem, setCaption, loadTiles, loadSounds and
// loadLevel(1).
void startUp();

// The first frame of mainLoop, up to the presented picture.
void firstFrame();

// Frees what start-up made and stops SDL, so that startUp can run again.
void shutDown();

// Starts the game unless it is running.
void ensureStarted();

// Whether the level 1 file was there to load (the board is all tile 0 when
// it is not, which costs the same to draw).
bool levelOneLoaded();

}  // namespace zenkbench
