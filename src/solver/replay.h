#pragma once

#include <vector>

#include "levels/mapFile.h"
#include "solver/solve.h"

// True when the position's visible board holds no piece: the level is solved.
bool isSolved(const Board& board);

// Plays the steps on `board` with the player on (col, row), by the same rules
// as the search. Returns false at the first step that the game would not act
// on, that restarts the level or that comes after the level is solved;
// `board`, `col` and `row` then show the position before that step.
bool replay(Board& board, int& col, int& row, const std::vector<Step>& steps);

// One press played on a plain board, the player on `player`; fills in what
// the step did. False, with nothing changed, where replay would stop.
bool playStep(Board& position, int& player, Step& step);
