/*
 * Finds the cells that can be reached without a push by a breadth-first walk, then rebuilds a
 * shortest route to one of them. Each call of from replaces the previous walk's results.
 */
#include "solver/walk.h"

#include <algorithm>

#include "solver/playerStep.h"

Walk::Walk(const Grid& grid)
    : grid_(grid),
      seen_(grid.cellCount(), 0),
      distance_(grid.cellCount(), 0),
      cameFrom_(grid.cellCount(), 0)
{
    reached_.reserve(grid.cellCount());
}

void Walk::from(const std::vector<int>& cells, int start)
{
    // A new stamp forgets the previous walk without clearing seen_. When the counter wraps to 0,
    // old stamps could match again, so they are wiped.
    if (++generation_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        generation_ = 1;
    }
    reached_.clear();
    reached_.push_back(start);
    seen_[start] = generation_;
    distance_[start] = 0;
    smallest_ = start;
    for (size_t head = 0; head < reached_.size(); ++head) {
        const int at = reached_[head];
        for (Direction direction : allDirections) {
            const int to = grid_.next(at, direction);
            if (to < 0 || seen_[to] == generation_ || !grid_.standsOn(cells[to])) continue;
            seen_[to] = generation_;
            distance_[to] = distance_[at] + 1;
            cameFrom_[to] = static_cast<uint8_t>(direction);
            reached_.push_back(to);
            smallest_ = std::min(smallest_, to);
        }
    }
}

std::vector<Direction> Walk::pathTo(int cell) const
{
    std::vector<Direction> path;
    // Only the start has distance 0. The cell must belong to the latest walk, since older
    // distances are left in place.
    for (int at = cell; distance_[at] > 0;) {
        const auto direction = static_cast<Direction>(cameFrom_[at]);
        path.push_back(direction);
        at = grid_.next(at, opposite(direction));
    }
    std::reverse(path.begin(), path.end());
    return path;
}
