/*
 * Lists the cells of a board's pieces and holes, by a full scan or by patching the list from
 * before a push.
 */
#include "solver/model/census.h"

#include "rules/cellKind.h"

void takeCensus(const Grid& grid, const std::vector<int>& cells, Census& census)
{
    census.pieces.clear();
    census.holes.clear();
    for (int cell = 0; cell < grid.cellCount(); ++cell) {
        if (isPiece(cells[cell])) census.pieces.push_back(cell);
        else if (cells[cell] == Hole) census.holes.push_back(cell);
    }
}

void censusAfter(const Census& before, const std::vector<int>& cells, int pushed, int beyond,
                 Census& after)
{
    after.pieces.clear();
    after.holes.clear();
    for (int piece : before.pieces)
        if (piece != pushed && piece != beyond) after.pieces.push_back(piece);
    // Added once, at the end, even after a merge, so the list needn't stay in cell order.
    if (isPiece(cells[beyond])) after.pieces.push_back(beyond);
    for (int hole : before.holes)
        if (hole != beyond || cells[beyond] == Hole) after.holes.push_back(hole);
}
