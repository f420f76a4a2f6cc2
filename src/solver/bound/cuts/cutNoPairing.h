#pragma once

#include <vector>

#include "solver/model/census.h"
#include "solver/bound/pairRules.h"
#include "solver/bound/pushDistances.h"

// A board can't be cleared when some visible piece has no way to go: it
// can reach no hole, can't leave the visible board and can meet no partner.
// Two pieces that merge by choice leave a piece that must go on in its turn,
// and a piece that only what such a merge leaves can clear takes a merge of
// two of its own: more such pieces than the merges can serve, and the board
// can't be cleared either. Where no piece can reach a hole or leave the
// visible board, every piece must merge: the kinds that merge away in pairs
// must come out even, with what the merges by choice leave added, a piece
// at least for each of those that merge by choice and can never meet
// (choosersApart.h).
bool cutNoPairing(const PushDistances& distances, const PairRules& rules,
                  const std::vector<int>& cells, const Census& census);

// Whether the pieces on `one` and `other`, merged by choice anywhere they
// can meet, leave a piece that can still reach a hole, leave the visible
// board or meet a partner among the other pieces.
bool mergeByChoiceGoesOn(const PushDistances& distances, const PairRules& rules,
                         const std::vector<int>& cells, const Census& census, int one, int other);

// Where every piece must merge: whether the kinds that merge away in pairs
// can come out even, when the merges by choice leave between `fewestMade`
// and `mostMade` pieces of those kinds. Each such kind needs an odd number
// of them where its count is odd, an even number otherwise.
bool countsComeOutEven(const PairRules& rules, const std::vector<int>& cells,
                       const Census& census, int fewestMade, int mostMade);
