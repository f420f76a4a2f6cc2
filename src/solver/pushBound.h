#pragma once

#include <cstdint>
#include <vector>

#include "solver/grid.h"

// Where a board's pieces and holes are: the bound looks at nothing else, and
// a push changes two cells at most, so a search keeps it up to date rather
// than reading the whole board again.
struct Census {
    std::vector<int> pieces, holes;
};

void takeCensus(const Grid& grid, const std::vector<int>& cells, Census& census);

// The census of `cells`, a board just after a push from `pushed` into
// `beyond`, from the census `before` it.
void censusAfter(const Census& before, const std::vector<int>& cells, int pushed, int beyond,
                 Census& after);

// The fewest pushes that could still clear a board, at least. Every visible
// piece must fall into a hole or meet a partner: a piece it merges with, or
// a piece that a merge by choice could turn into one. A piece moves a cell
// per push, and only where the walls let the figure stand behind it, so the
// pushes it takes to reach its nearest hole, or to meet its nearest partner,
// are each a bound; so is half the visible pieces, as a push takes two at
// most, and a share of the sum of those distances (a push counts towards a
// few pieces' distances at most). The bound is the largest of them: it
// never overshoots, so a best-first search by it stays exact.
class PushBound {
public:
    PushBound(const Grid& grid, unsigned allowedChoices);

    // noWay: some visible piece can reach no hole and meet no partner, so the
    // board can no longer be cleared.
    uint32_t operator()(const std::vector<int>& cells, const Census& census) const;
    uint32_t operator()(const std::vector<int>& cells) const;

    static constexpr uint32_t noWay = UINT32_MAX;

private:
    // The fewest pushes that take a piece from one cell to another, or that
    // bring two pieces to one cell; `apart` where no pushes can.
    int toCell(int from, int to) const;
    int meeting(int one, int other) const;

    // Whether the pieces on `one` and `other`, merged by choice anywhere
    // they can meet, leave a piece that can still reach a hole or meet a
    // partner.
    bool productGoesOn(const std::vector<int>& cells, const Census& census, int one,
                       int other) const;

    const Grid& grid_;
    bool meet_[4][4];     // [kind][kind]: the two merge
    bool partner_[4][4];  // [kind][kind of the other piece], directly or by choice
    bool hole_[4];        // [kind]: falls into a hole, or fills it
    // The cheapest way, in pushes, for the visible pieces of `kind` to pair
    // off or fall into holes; far where they can't all.
    int cover(const std::vector<int>& cells, const Census& census, int kind) const;
    static constexpr int maxCovered = 10;

    bool chooser_[4];     // [kind]: two of the kind merge by choice
    bool keepsApart_[4];  // [kind]: meets no other kind, directly or by choice
    bool allowed_[4];     // [kind]: a merge by choice may pick it
    bool choosing_ = false;  // merges by choice can happen at all
    // Over the cells a piece can be pushed into (slot per cell, or -1):
    // pushes from each to each, and to meet, row by row. Boards too large
    // for the tables fall back to the grid distance.
    std::vector<int> slot_;
    int slots_ = 0;
    std::vector<uint16_t> toCell_, meeting_;
    std::vector<int> slotCell_;
    std::vector<bool> reachesHole_;  // per slot

    mutable Census census_;  // scratch
};
