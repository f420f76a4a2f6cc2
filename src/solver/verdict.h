#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "solver/board.h"
#include "solver/levelCheck.h"

// The level editor's verdict on a level: the same search, the same words, in
// the page (its solver worker) and in `zenk-solve --check` and `--verdict`.

// The memory a verdict's search may take before it gives up, which
// zenk-solve --verdict keeps too, so that both say the same: the search's
// share of the page's 256 MB. The rest is the solver's code and stack, and
// the slack of memory that grows a fifth at a time.
constexpr size_t verdictMemoryBudget = size_t{192} << 20;

// The level checked as the editor checks it: every position that can be
// reached is explored (so "enclosed" is known), without the dead ends, within
// `memoryBudget`. `progress`, if given, hears the positions stored so far now
// and then.
LevelReport verdictReport(const Board& board, LevelStart start,
                          const std::function<void(size_t positions)>& progress = nullptr,
                          size_t memoryBudget = verdictMemoryBudget);

// Exactly one of: "solvable in N steps" (with ", choosing kind K" where a
// merge by choice is needed), "no solution", "gave up after N states",
// "not enclosed", "no piece", "the start is not on floor", "not a 14 x 10
// board of cells 0 to 7", or the reason the file could not be read.
std::string verdictText(const LevelReport& report);
