#pragma once

#include <vector>

#include "solver/model/census.h"
#include "solver/bound/heldPieces.h"

// An area closed off by pieces: the figure pushes only from where it can
// walk to. Where walls and pieces that can never move fence it off from a
// piece, that piece can't be pushed either, and so may never move again
// itself; a visible piece held so is never cleared. Frozen pieces (cutFrozen)
// are its case where the figure could stand anywhere.
inline bool cutClosedArea(const HeldPieces& held, const std::vector<int>& cells,
                          const Census& census, int figure)
{
    return held.anyVisibleHeld(cells, census, figure, true);
}
