#pragma once

#include <vector>

#include "solver/model/geometry.h"
#include "solver/model/grid.h"
#include "solver/solve.h"

// One push of a solution: the piece on `pushed` goes a cell in `direction`,
// and `choice` is the kind picked if that merges by choice (else -1).
struct PushTaken {
    int pushed;
    Direction direction;
    int choice;
};

// The presses that make `pushes` in turn from the level as loaded with the
// figure on `start`: before each push, a shortest walk to the cell behind
// the piece. Each step says what it did, as replay() would.
std::vector<Step> stepsOfPushes(const Grid& grid, int start, const std::vector<PushTaken>& pushes);
