#pragma once

#include "levels/mapFile.h"
#include "solver/solve.h"

// The solver as it first was, kept as the tests' oracle: a breadth-first
// search press by press, a position being the board and the player's exact
// cell after every press. Slow and plain, so the push-position search can be
// checked against it. It honours allowedChoices, findDeadEnds, exploreAll and
// stateLimit; its counts are of press positions.
SearchResult solveByPresses(const Board& board, int startCol, int startRow,
                            const SearchOptions& options = SearchOptions());
