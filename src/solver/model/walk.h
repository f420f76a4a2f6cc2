#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "solver/model/grid.h"

// Where the figure can walk on a board without pushing anything, and how
// far: a breadth-first walk over the cells a step stands on. The push search
// counts all of these cells as one position; the fewest presses between
// pushes are the walk's distances.
class Walk {
public:
    explicit Walk(const Grid& grid);

    // Walks from `start`, which counts as reached whatever it holds, over the
    // cells of `cells` (a whole board) that a step stands on, no further
    // than `farthest` steps: cells beyond are not reached, and the smallest
    // reached is of those within.
    void from(const std::vector<int>& cells, int start, int farthest = INT_MAX);

    // The fewest steps from `start` to a cell beside a piece, from which a
    // push might be made; -1 where no such cell can be walked to. Walks
    // only as far as that cell.
    int toNearestPiece(const std::vector<int>& cells, int start);

    // The cells reached, nearest first; the first is the start.
    const std::vector<int>& reached() const { return reached_; }
    int smallestReached() const { return smallest_; }
    bool isReached(int cell) const { return seen_[cell] == generation_; }
    int distance(int cell) const { return isReached(cell) ? distance_[cell] : -1; }
    // A shortest walk from the start to a reached cell.
    std::vector<Direction> pathTo(int cell) const;

    // The smallest cell the figure can walk to after a push from the cells
    // this walk reached (the start standing), with `cells` showing the board
    // after it. Most pushes only add the pushed piece's old cell to those
    // cells, and perhaps take the cell beyond it, without parting them: that
    // is seen from the cells around the two. Where it isn't, `scratch` walks
    // the new board.
    int smallestAfterPush(const std::vector<int>& cells, int pushed, int beyond,
                          Walk& scratch) const;

private:
    // A new walk from `start` alone.
    void begin(int start);

    const Grid& grid_;
    std::vector<uint32_t> seen_;  // == generation_: reached in this walk
    uint32_t generation_ = 0;
    std::vector<int> distance_;
    std::vector<uint8_t> cameFrom_;  // the direction of the last step
    std::vector<int> reached_;
    int smallest_ = 0;
    int nextSmallest_ = 0;  // the smallest but one, or the smallest if alone
};
