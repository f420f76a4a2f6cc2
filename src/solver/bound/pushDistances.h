#pragma once

#include <cstdint>
#include <vector>

#include "rules/cellKind.h"
#include "solver/model/grid.h"

// The fewest pushes between the cells of a level, on its walls as loaded,
// worked out once per level. A piece moves a cell per push, and only where
// the figure can stand behind it; these tables ask no more than that the
// cell behind is no wall, so they never count more pushes than it takes.
// Walls never go away and the cells that can hold a piece only ever get
// fewer, so the tables hold for every position the level leads to.
//
// Where no hole can ever be filled (`holesStay`: no disc on the board, and
// none that a merge by choice could leave), a hole is for good what it is
// at the start: a piece pushed into it is gone, so none passes over it or
// meets another there, and the figure never stands on it to push.
class PushDistances {
public:
    explicit PushDistances(const Grid& grid, bool holesStay = false);

    const Grid& grid() const { return grid_; }
    // A cell holding `value` is a hole for good: no hole is ever filled.
    bool holeForGood(int value) const { return holesStay_ && value == Hole; }
    // Where no pushes can.
    static constexpr int far = INT32_MAX / 4;

    // The fewest pushes that take a piece from one cell to another.
    int toCell(int from, int to) const;
    // The fewest pushes that bring the pieces on two cells to one cell: the
    // pushes of the one and of the other, each push moving one of them.
    int meeting(int one, int other) const;
    // The fewest pushes that take a piece off the visible board, where it
    // counts as cleared.
    int offBoard(int from) const;
    // The fewest pushes that take a piece from `from` to some cell a piece
    // on `other` can be pushed to: the pushes of the first alone on its way
    // to meet the other.
    int toward(int from, int other) const;
    // A piece on `from` can reach a hole of the level as loaded: holes only
    // ever close, so no other.
    bool reachesHole(int from) const;
    // Whether `ask(cell)` holds for some cell that pieces on `one` and
    // `other` can both be pushed to; without the tables, true.
    template <class Ask>
    bool anyMeetingCell(int one, int other, Ask ask) const
    {
        if (toCell_.empty()) return true;
        const size_t n = static_cast<size_t>(slots_);
        const uint16_t* fromOne = &toCell_[static_cast<size_t>(slot_[one]) * n];
        const uint16_t* fromOther = &toCell_[static_cast<size_t>(slot_[other]) * n];
        for (size_t at = 0; at < n; ++at)
            if (fromOne[at] != apart && fromOther[at] != apart && meetsOn_[at] &&
                ask(slotCell_[at]))
                return true;
        return false;
    }

private:
    static constexpr uint16_t apart = UINT16_MAX;
    const Grid& grid_;
    bool holesStay_;
    // Over the cells a piece can be pushed into (slot per cell, or -1):
    // pushes from each to each, to meet, and of the first on its way to
    // meet the second, row by row. Boards too large
    // for the tables fall back to the grid distance, and then prove nothing
    // out of reach.
    std::vector<int> slot_;
    int slots_ = 0;
    std::vector<uint16_t> toCell_, meeting_, toward_;
    std::vector<int> slotCell_;
    std::vector<int> offBoard_;      // per slot
    std::vector<bool> meetsOn_;      // per slot: two pieces can meet there
    std::vector<bool> reachesHole_;  // per slot
};
