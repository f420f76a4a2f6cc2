#pragma once

#include <cstdint>
#include <vector>

#include "solver/model/census.h"
#include "solver/model/noWay.h"
#include "solver/bound/cuts/cutConfinedLines.h"
#include "solver/model/grid.h"
#include "solver/bound/heldPieces.h"
#include "solver/bound/pairBound.h"
#include "solver/bound/pairRules.h"
#include "solver/bound/pushDistances.h"

// The fewest pushes that could still clear a board, at least, or that it
// can no longer be cleared. Every visible piece must fall into a hole, leave
// the visible board or meet a partner: the cheapest way to pair them all off
// (pairBound.h) is a bound, and so is half the visible pieces, as a push
// clears two at most. The bound is the larger: it never overshoots, so a
// best-first search by it stays exact. A board is given up only where one of
// the cutting rules proves it can't be cleared: cutNoPairing.h, cutFrozen.h,
// cutClosedArea.h, cutConfinedLines.h and cutLonelyChoosers.h, each in a
// header of its own.
class PushBound {
public:
    PushBound(const Grid& grid, unsigned allowedChoices);

    // noWay: the board can no longer be cleared. With the figure's cell
    // (`figure`), the bound also sees areas the figure is closed off from;
    // without it (-1), the figure must stand on no piece, as after a push.
    uint32_t operator()(const std::vector<int>& cells, const Census& census,
                        int figure = -1) const;
    // A level as loaded, whose figure may start on a piece anywhere: no
    // piece is taken as frozen.
    uint32_t operator()(const std::vector<int>& cells) const;

    const PushDistances& distances() const { return distances_; }
    const PairRules& rules() const { return rules_; }
    const HeldPieces& held() const { return held_; }
    const ConfinedLines& lines() const { return lines_; }
    const PairBound& pairs() const { return pairs_; }

private:
    const Grid& grid_;
    PairRules rules_;
    PushDistances distances_;
    PairBound pairs_;
    HeldPieces held_;
    ConfinedLines lines_;
    mutable Census census_;  // scratch
};
