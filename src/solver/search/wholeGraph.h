#pragma once

#include <cstddef>

#include "solver/bound/pushBound.h"
#include "solver/model/grid.h"
#include "solver/solve.h"

// Every push position, with the pushes between them, when fewer than
// `graphLimit`: for the dead ends, for "enclosed" where walls alone do not
// settle it, and for the fewest presses guided by the fewest pushes from
// each position, known exactly. False when the budget or the limit cut the
// graph short; `result` then says what was found before.
// Where walls alone keep everything off the edge, the result says enclosed.
bool wholeGraph(const Grid& grid, const PushBound& bound, bool isWalledIn,
                const SearchOptions& options, size_t graphLimit, int start, SearchResult& result);
