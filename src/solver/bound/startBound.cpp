#include "solver/bound/startBound.h"

#include <algorithm>
#include <vector>

#include "rules/cellKind.h"
#include "solver/model/census.h"
#include "solver/model/pushes.h"
#include "solver/model/walk.h"

uint32_t startBound(const PushBound& bound, int start, unsigned allowedChoices)
{
    const PushDistances& distances = bound.distances();
    const Grid& grid = distances.grid();
    std::vector<int> cells = grid.board().cells;
    const uint32_t walkedOff = bound(cells);
    // From any other cell (a piece, a hole that may be filled) the tables
    // push as the figure can.
    if (cells[start] != Wall && !distances.holeForGood(cells[start])) return walkedOff;
    Walk here(grid);
    here.from(cells, start, 0);  // the start alone
    uint32_t best = walkedOff;
    Census census;
    forEachPush(grid, cells, here, visiblePieces(grid, cells), allowedChoices,
                [&](const PushMade&) {
                    // The figure now stands on the piece's old cell, floor.
                    takeCensus(grid, cells, census);
                    const uint32_t after = bound(cells, census);
                    if (after != noWay) best = std::min(best, after + 1);
                    return true;
                });
    return best;
}
