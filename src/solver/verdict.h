#pragma once

#include <cstddef>
#include <string>

#include "solver/board.h"
#include "solver/levelCheck.h"

// The level editor's verdict on a level: the same search, the same words, in
// the page (its solver worker) and in `zenk-solve --check` and `--verdict`.

// The positions a verdict looks at before it gives up. The fifteen levels
// need a third of this at most; a million positions take some 100 MB.
constexpr size_t verdictStateCap = 1000000;

// The level checked as the editor checks it: every position that can be
// reached is explored (so "enclosed" is known), without the dead ends, up to
// verdictStateCap positions.
LevelReport verdictReport(const Board& board, LevelStart start);

// Exactly one of: "solvable in N steps" (with ", choosing kind K" where a
// merge by choice is needed), "no solution", "gave up after N states",
// "not enclosed", "no piece", "the start is not on floor", "not a 14 x 10
// board of cells 0 to 7", or the reason the file could not be read.
std::string verdictText(const LevelReport& report);
