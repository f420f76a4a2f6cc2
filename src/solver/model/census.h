#pragma once

#include <vector>

#include "solver/model/grid.h"

// Where a board's pieces and holes are: the bound and the cutting rules look
// at nothing else, and a push changes two cells at most, so a search keeps
// it up to date rather than reading the whole board again.
struct Census {
    std::vector<int> pieces, holes;
};

void takeCensus(const Grid& grid, const std::vector<int>& cells, Census& census);

// The census of `cells`, a board just after a push from `pushed` into
// `beyond`, from the census `before` it.
void censusAfter(const Census& before, const std::vector<int>& cells, int pushed, int beyond,
                 Census& after);
