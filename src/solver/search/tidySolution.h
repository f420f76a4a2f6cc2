#pragma once

#include <cstddef>
#include <vector>

#include "solver/model/grid.h"
#include "solver/solve.h"

// A solution's pushes made in a better order. A solution found with no eye
// on walking (the race's, or a weighted search's) often leaves a piece half
// way, walks off to another and comes back. Here each run of pushes of one
// piece is tried at every other place in the order, and a place is taken
// where every push can still be made, the level is still cleared and fewer
// presses walk between them; until no run moves for the better, or the walks
// tried have covered `mostCellsWalked` cells (about a fifth of a second
// natively; on the editor's boards a third of that is the most seen). The
// pushes themselves are kept: the same pieces go the same ways, so the
// result is never longer than `solution`, which it returns as it is where it
// finds nothing better (or where it cannot replay it from `start`).
std::vector<Step> tidySolution(const Grid& grid, int start, const std::vector<Step>& solution,
                               size_t mostCellsWalked = size_t{1} << 25);
