/*
 * Spreads breadth first over the cells a figure can stand on and keeps, for the last start, the
 * cells reached, their distances and the step that led to each. from fills all of it, while
 * toNearestPiece stops at the first cell beside a piece and records no steps or smallest cells. So
 * pathTo and smallestAfterPush need a call of from before them, on the same object.
 */
#include "solver/model/walk.h"

#include <algorithm>

#include "rules/cellKind.h"
#include "solver/model/press.h"

Walk::Walk(const Grid& grid)
    : grid_(grid),
      seen_(grid.cellCount(), 0),
      distance_(grid.cellCount(), 0),
      cameFrom_(grid.cellCount(), 0)
{
    reached_.reserve(grid.cellCount());
}

void Walk::begin(int start)
{
    if (++generation_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        generation_ = 1;
    }
    reached_.clear();
    reached_.push_back(start);
    seen_[start] = generation_;
    distance_[start] = 0;
}

void Walk::from(const std::vector<int>& cells, int start, int farthest)
{
    begin(start);
    smallest_ = nextSmallest_ = start;
    for (size_t head = 0; head < reached_.size(); ++head) {
        const int at = reached_[head];
        // Cells are queued in order of distance, so none after this one is nearer.
        if (distance_[at] >= farthest) break;
        for (Direction direction : allDirections) {
            const int to = grid_.next(at, direction);
            if (to < 0 || seen_[to] == generation_ || !grid_.standsOn(cells[to])) continue;
            seen_[to] = generation_;
            distance_[to] = distance_[at] + 1;
            cameFrom_[to] = static_cast<uint8_t>(direction);
            reached_.push_back(to);
            // Keeps the two smallest cells. From start 7, reaching 9, 4 and 6 in turn gives the
            // pairs 7 and 9, 4 and 7, 4 and 6.
            if (to < smallest_) {
                nextSmallest_ = smallest_;
                smallest_ = to;
            } else if (to < nextSmallest_ || nextSmallest_ == smallest_) {
                nextSmallest_ = to;
            }
        }
    }
}

int Walk::toNearestPiece(const std::vector<int>& cells, int start)
{
    begin(start);
    for (size_t head = 0; head < reached_.size(); ++head) {
        const int at = reached_[head];
        for (Direction direction : allDirections) {
            const int to = grid_.next(at, direction);
            if (to >= 0 && isPiece(cells[to])) return distance_[at];
        }
        for (Direction direction : allDirections) {
            const int to = grid_.next(at, direction);
            if (to < 0 || seen_[to] == generation_ || !grid_.standsOn(cells[to])) continue;
            seen_[to] = generation_;
            distance_[to] = distance_[at] + 1;
            reached_.push_back(to);
        }
    }
    return -1;
}

// Works out the smallest reached cell after a push from the walk made before it, and walks again
// in `scratch` only where that is in doubt. `cells` must already show the board after the push.
int Walk::smallestAfterPush(const std::vector<int>& cells, int pushed, int beyond,
                            Walk& scratch) const
{
    auto walkAgain = [&] {
        scratch.from(cells, pushed);
        return scratch.smallestReached();
    };
    const auto stands = [&](int cell) { return cell >= 0 && grid_.standsOn(cells[cell]); };
    // The start must be a cell the figure stands on, and the cell beyond
    // must now be one it can't (else more may join).
    if (!grid_.standsOn(cells[reached_[0]]) || stands(beyond)) return walkAgain();
    // Beside the pushed piece's old cell, nothing new may join.
    for (Direction direction : allDirections) {
        const int next = grid_.next(pushed, direction);
        if (next != beyond && stands(next) && !isReached(next)) return walkAgain();
    }
    // The area lost no cell and gained only `pushed`.
    if (!isReached(beyond)) return std::min(smallest_, pushed);
    // The piece went into a cell the figure could reach: the cells around it
    // that it stands on must still meet around it, one unbroken arc of the
    // eight cells about it.
    const int col = beyond % grid_.board().sizeX, row = beyond / grid_.board().sizeX;
    static const int ringCol[] = {0, 1, 1, 1, 0, -1, -1, -1};
    static const int ringRow[] = {-1, -1, 0, 1, 1, 1, 0, -1};
    bool standing[8];
    for (int i = 0; i < 8; ++i) {
        const int c = col + ringCol[i], r = row + ringRow[i];
        standing[i] = grid_.board().inside(c, r) && stands(grid_.board().index(c, r));
    }
    // Arcs of the ring that hold a side cell (even places), counted where one
    // begins.
    int arcsWithSide = 0;
    bool allStanding = true;
    for (int i = 0; i < 8; ++i) allStanding = allStanding && standing[i];
    // A full ring has no cell where an arc begins, so it is left at no arcs and counts as
    // unbroken.
    if (!allStanding)
        for (int i = 0; i < 8; ++i) {
            if (!standing[i] || standing[(i + 7) % 8]) continue;
            bool side = false;
            // Standing above and to the right with a blocked corner between them makes two arcs; a
            // free corner joins them into one.
            for (int j = i; standing[j % 8] && j < i + 8; ++j) side = side || j % 2 == 0;
            arcsWithSide += side;
        }
    if (arcsWithSide > 1) return walkAgain();
    // If the piece now lies on the smallest cell, the runner-up takes its place.
    return std::min(beyond == smallest_ ? nextSmallest_ : smallest_, pushed);
}

std::vector<Direction> Walk::pathTo(int cell) const
{
    std::vector<Direction> path;
    // The start is at distance 0 and ends the way back, so its cameFrom_ is not read.
    for (int at = cell; distance_[at] > 0;) {
        const auto direction = static_cast<Direction>(cameFrom_[at]);
        path.push_back(direction);
        at = grid_.next(at, opposite(direction));
    }
    std::reverse(path.begin(), path.end());
    return path;
}
