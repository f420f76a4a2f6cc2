#include "solver/walk.h"

#include <algorithm>

#include "solver/playerStep.h"

Walk::Walk(const Board& board)
    : neighbours_(board.cells.size() * 4, -1),
      seen_(board.cells.size(), 0),
      distance_(board.cells.size(), 0),
      cameFrom_(board.cells.size(), 0)
{
    for (int value = 0; value < 8; ++value) stands_[value] = stepOutcome(value) == StepOutcome::Stand;
    for (int cell = 0; cell < static_cast<int>(board.cells.size()); ++cell)
        for (Direction direction : allDirections) {
            int to = -1;
            if (neighbour(board, cell, direction, to))
                neighbours_[cell * 4 + static_cast<int>(direction)] = to;
        }
    reached_.reserve(board.cells.size());
}

void Walk::from(const std::vector<int>& cells, int start)
{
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
        for (int d = 0; d < 4; ++d) {
            const int to = neighbours_[at * 4 + d];
            if (to < 0 || seen_[to] == generation_ || !standsOn(cells[to])) continue;
            seen_[to] = generation_;
            distance_[to] = distance_[at] + 1;
            cameFrom_[to] = static_cast<uint8_t>(d);
            reached_.push_back(to);
            smallest_ = std::min(smallest_, to);
        }
    }
}

std::vector<Direction> Walk::pathTo(int cell) const
{
    std::vector<Direction> path;
    for (int at = cell; distance_[at] > 0;) {
        const int d = cameFrom_[at];
        path.push_back(static_cast<Direction>(d));
        at = next(at, opposite(static_cast<Direction>(d)));
    }
    std::reverse(path.begin(), path.end());
    return path;
}
