#pragma once

#include <cstdint>
#include <vector>

#include "solver/board.h"
#include "solver/search.h"

// Where the figure can walk on a board without pushing anything, and how
// far: a breadth-first walk over the cells a step stands on, by the game's
// rule table. The push search counts all of these cells as one position; the
// fewest presses between pushes are the walk's distances.
class Walk {
public:
    explicit Walk(const Board& board);

    // Walks from `start`, which counts as reached whatever it holds, over the
    // cells of `cells` (a whole board) that a step stands on.
    void from(const std::vector<int>& cells, int start);

    // The cells reached, nearest first; the first is the start.
    const std::vector<int>& reached() const { return reached_; }
    int smallestReached() const { return smallest_; }
    bool isReached(int cell) const { return seen_[cell] == generation_; }
    int distance(int cell) const { return isReached(cell) ? distance_[cell] : -1; }
    // A shortest walk from the start to a reached cell.
    std::vector<Direction> pathTo(int cell) const;

    // The cell next to `cell` in `direction`, or -1 beyond the grid's edge.
    int next(int cell, Direction direction) const
    {
        return neighbours_[cell * 4 + static_cast<int>(direction)];
    }
    bool standsOn(int value) const
    {
        return value >= 0 && value < 8 ? stands_[value] : stepOutcome(value) == StepOutcome::Stand;
    }

private:
    std::vector<int> neighbours_;  // per cell, four: up, down, left, right
    bool stands_[8];               // by cell value, from the rule table

    std::vector<uint32_t> seen_;  // == generation_: reached in this walk
    uint32_t generation_ = 0;
    std::vector<int> distance_;
    std::vector<uint8_t> cameFrom_;  // the direction of the last step
    std::vector<int> reached_;
    int smallest_ = 0;
};
