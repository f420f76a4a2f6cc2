#pragma once

#include <cstdint>
#include <vector>

#include "solver/census.h"
#include "solver/pairRules.h"
#include "solver/pushDistances.h"

// Pieces held where they are for good: none of them can ever be pushed, and
// no partner can ever be pushed into one of them, as long as the others stay.
// Worked out from all the pieces down: a piece goes free where a push could
// move it (a held piece in the way blocks it, unless the two merge), or
// where a partner from among the free pieces could be pushed into it. What
// is left when no more go free stays as it is: the first of them to change
// would need one of the others to have changed before it. A visible piece
// among them is never cleared.
class HeldPieces {
public:
    HeldPieces(const PushDistances& distances, const PairRules& rules);

    // Whether a visible piece of `cells` is held for good. The figure is on
    // `figure`, or on no piece where that is -1. With `reach`, the figure can
    // push only from where it can walk to, around walls and held pieces;
    // without it, from any cell that is no wall.
    bool anyVisibleHeld(const std::vector<int>& cells, const Census& census, int figure,
                        bool reach) const;

private:
    bool stands(const std::vector<int>& cells, int cell, int figure, bool reach) const;
    bool canChange(const std::vector<int>& cells, const Census& census, int piece, int figure,
                   bool reach) const;
    void walk(const std::vector<int>& cells, int figure) const;

    const PushDistances& distances_;
    const PairRules& rules_;
    // Scratch, by cell: == stamp_ where a held piece is, == walkStamp_ where
    // the figure can walk to.
    mutable std::vector<uint32_t> held_, walked_;
    mutable uint32_t stamp_ = 0, walkStamp_ = 0;
    mutable std::vector<int> queue_;
};
