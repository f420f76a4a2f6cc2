#pragma once

#include <cstdint>
#include <vector>

#include "rules/cellKind.h"
#include "solver/model/census.h"
#include "solver/bound/pairRules.h"
#include "solver/bound/pushDistances.h"

// Pieces held where they are for good: none of them can ever be pushed, and
// no partner can ever be pushed into one of them, as long as the others stay.
// Worked out from all the pieces down: a piece goes free where a push could
// move it (a held piece in the way blocks it, unless the two merge), or
// where a partner from among the free pieces could be pushed into it. What
// is left when no more go free stays as it is: the first of them to change
// would need one of the others to have changed before it. A visible piece
// among them is never cleared.
//
// A piece that can't be pushed, and that only a partner merging into wall
// can change (a square), still blocks its cell for good, as a piece or as
// wall: the figure never stands there and nothing else passes. A partner
// pushed into a piece must first reach the cell it is pushed from; where
// the partner is what a merge by choice leaves, that merge happens where
// two pieces that merge by choice can both be pushed, and what it leaves
// goes on from there.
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
    // What may become of a piece, as far as the pieces held and blocking
    // so far let it.
    enum class Change { none, intoWall, leaves };

    bool stands(const std::vector<int>& cells, int cell, int figure, bool reach) const;
    // The cell holds a piece held or blocking for good.
    bool blocks(int cell) const { return held_[cell] == stamp_ || blocking_[cell] == stamp_; }
    Change canChange(const std::vector<int>& cells, const Census& census, int piece, int figure,
                     bool reach) const;
    // A partner of the piece on `piece` can reach `from`: a free piece, or
    // what a merge by choice of two free pieces leaves.
    bool partnerReaches(const std::vector<int>& cells, const Census& census, int piece,
                        int from) const;
    void walk(const std::vector<int>& cells, int figure) const;

    const PushDistances& distances_;
    const PairRules& rules_;
    // Scratch, by cell: == stamp_ where a held piece is, or one that blocks
    // its cell for good, == walkStamp_ where the figure can walk to.
    mutable std::vector<uint32_t> held_, blocking_, walked_;
    mutable uint32_t stamp_ = 0, walkStamp_ = 0;
    mutable std::vector<int> queue_;
    // By kind: every partner pushed into it, or made for it by a merge by
    // choice, leaves wall.
    bool leavesWall_[pieceKinds];
};
