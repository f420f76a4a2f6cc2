#pragma once

#include "solver/bound/pushBound.h"
#include "solver/model/grid.h"
#include "solver/solve.h"

// Shorter solutions in turn, each heard the moment it is known. First the
// solution known with its pushes in a better order (tidySolution), as each
// solution found after it is too. Then searches that each look only for
// fewer presses than the best known, best first with the bound weighed less
// each round (boundRounds, in tuning.h), the last as it is, which proves the
// fewest or ends with the budget. A round of any weight that sees every position that could
// beat the best known, and finds none, has proved it the fewest too.
// `result` holds a solution to begin with.
void fewestByBound(const Grid& grid, const PushBound& bound, const SearchOptions& options,
                   int start, SearchResult& result);
