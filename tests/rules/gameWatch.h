#pragma once

// Watches the game from the outside, through the two library calls that
// everything it shows and plays goes through: every cue it starts on the
// mixer, and every frame it presents. A test program that links this file
// gets both calls passed through to SDL and SDL_mixer unchanged.

#include <functional>
#include <string>
#include <vector>

namespace zenktest {

// The cues the game has started since forgetCues(), oldest first, named as
// cuePlaying() names them.
std::vector<std::string> cuesStarted();
void forgetCues();

// Runs `watcher` after every frame the game presents, the kind selection's
// frames included; a watcher may read the board and the screen, and may hand
// the game its next events (setScript). An empty function stops watching.
void watchFrames(std::function<void()> watcher);
int framesPresented();  // since watchFrames was last called

// A loop that waits for input the test never gives (a kind selection with no
// Return in sight, a main loop with no Escape) would run for ever. After this
// many frames since watchFrames or resetStallGuard, the test fails and the
// game is handed a Return and an Escape, which end either loop.
constexpr int stallFrames = 10000;
void resetStallGuard();

}  // namespace zenktest
