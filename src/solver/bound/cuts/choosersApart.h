#pragma once

#include <vector>

#include "solver/model/census.h"
#include "solver/bound/pairRules.h"
#include "solver/bound/pushDistances.h"

// Where every piece must merge, each piece that merges by choice ends in a
// run of such merges whose last leaves a piece of another kind. A merge
// leaves its piece where the piece pushed into met the other, a cell both
// could be pushed to, and from there the piece goes nowhere either could
// not: so the pieces of one run can all be pushed to one cell. Pieces that
// merge by choice no two of which can be pushed to one cell each end in a
// run of their own, and leave a piece each. This is the most such pieces
// there are on the board (at least 1 where there are any), which the
// no-pairing cut (cutNoPairing.h) takes as the fewest pieces those merges
// leave.
int choosersApart(const PushDistances& distances, const PairRules& rules,
                  const std::vector<int>& cells, const Census& census);
