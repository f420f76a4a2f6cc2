#pragma once

#include <vector>

#include "solver/model/census.h"
#include "solver/bound/cuts/cutConfinedLines.h"
#include "solver/bound/pairRules.h"
#include "solver/bound/pushDistances.h"

// Pieces that merge by choice, each the only one on its line. Such a piece
// never leaves its line (cutConfinedLines.h), and only another piece that
// merges by choice can clear it, so another must come onto the line from
// off it. What comes onto a line never leaves it either, so lines that
// share no cell each take one of their own from among those on none of
// them: more such lines than pieces to send, and the board can't be
// cleared.
//
// With exactly as many, every piece sent merges with the one on its line
// and nothing else: none may merge on the way, nor leave the two on a line
// a piece that merges by choice again, which would be alone there for
// good. So the merges by choice leave exactly one piece of another kind per
// line, and where every piece must merge, the kinds that merge away in
// pairs must come out even with those added.
//
// The figure stands on no wall.
bool cutLonelyChoosers(const ConfinedLines& lines, const PushDistances& distances,
                       const PairRules& rules, const std::vector<int>& cells,
                       const Census& census);
