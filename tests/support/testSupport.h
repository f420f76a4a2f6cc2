#pragma once

// Helpers shared by the in-process tests: the real game code on SDL's dummy
// drivers, keys injected the way SDL's own drivers report them, and small
// boards drawn as text.

#include <SDL.h>

#include <string>
#include <vector>

namespace zenktest {

// Starts SDL the way the game does (initSystem, with the dummy video and
// audio drivers unless the environment already names others), once per
// process, and makes the game's asset tree the working directory.
void startGame();

// The game's asset tree in the source checkout.
std::string dataDir();

// A fresh file path under the test's temporary directory.
std::string tempPath(const std::string& name);

// Writes `text` to a file and returns its path.
std::string writeFile(const std::string& name, const std::string& text);

// Loads a board drawn as text into theMap and puts the player on it.
// '#' Wall, '.' Floor, 'o' Hole, 'P' a cell holding 4, '0'..'3' pieces,
// '@' the player standing on Floor, '9' a value outside 0 to 7 (9).
void loadBoard(const std::vector<std::string>& rows);

// The board back as text, in the same letters (without the player).
std::vector<std::string> boardText();

// Key state and the event queue.
void holdKey(SDLKey key, bool held = true);
void releaseAllKeys();
void pushKeyDown(SDLKey key);
void pushKeyUp(SDLKey key);
void pushQuit();
void pushMouseMotion();
void drainEvents();  // empties SDL's event queue
int queuedEvents();

// Gives each of the five cue globals a distinct chunk of ten seconds of
// silence, so a test can tell which cue channel 0 ended with, however slowly
// it runs. Needs the audio device open (startGame).
void installTestCues();

// The cue channel 0 is playing now: "push", "colli", "restart", "next",
// "rotate", "other", or "" when the channel is idle.
std::string cuePlaying();

// Stops channel 0, so the next check sees only cues played after this.
void silenceCues();

}  // namespace zenktest
