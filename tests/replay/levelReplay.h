#pragma once

// Plays a level's solution through the game's own code, a frame at a time in
// the main loop's order, with the keys a player would press.

#include <SDL.h>

#include <string>
#include <vector>

namespace zenktest {

struct SolutionStep {
    SDLKey key;
    int chosenKind;  // the kind to pick when the step merges two kind-2 pieces, else -1
};

// Reads the solver's move line: a letter U, D, L or R per step, each step
// that merges by choice followed by the digit 0-3 of the kind to pick.
// Returns false, and says why in `error`, on anything else.
bool parseSolution(const std::string& line, std::vector<SolutionStep>& steps, std::string& error);

// Runs the level solver on a map file with the player starting on (col, row)
// and returns its move line; on failure returns false with the reason.
bool solveWithSolver(const std::string& solver, const std::string& mapFile, int col, int row,
                     std::string& line, std::string& error);

// One frame of the game's main loop, with the guard against a selection
// that waits for input the test never gives reset first.
void playFrame();

// One step as a player makes it: the arrow goes down for one frame and comes
// up for the next (unless the first frame completed the level). At a merge by choice the player, still in the frame of
// the key-down, releases the arrow, presses Up or Down until the wanted kind
// is offered (the shorter way round) and presses Return.
void playStep(const SolutionStep& step);

// Plays `steps` from the level's start. `onStep(i)` is called before step i
// (counting from 1); the result is the number of the step after which the
// level changed, or 0 if it never did.
int playSolution(const std::vector<SolutionStep>& steps, void (*onStep)(int step, int of) = nullptr);

}  // namespace zenktest
