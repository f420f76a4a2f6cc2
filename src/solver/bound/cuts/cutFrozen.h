#pragma once

#include <vector>

#include "solver/model/census.h"
#include "solver/bound/heldPieces.h"

// Frozen pieces: a visible piece that walls and other frozen pieces keep
// from ever moving again on either axis, that no partner can ever be pushed
// into (a piece of another kind pushed into it collides, which is no way
// on), is never cleared. The figure is on `figure`, or on no piece where
// that is -1; it may stand anywhere that is not wall.
inline bool cutFrozen(const HeldPieces& held, const std::vector<int>& cells, const Census& census,
                      int figure)
{
    return held.anyVisibleHeld(cells, census, figure, false);
}
