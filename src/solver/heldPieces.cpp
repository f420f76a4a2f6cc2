/*
 * Starts with every piece held and frees them in rounds until a round frees none. A round walks
 * the figure if reach is asked for, then asks canChange about each piece still held; a freed piece
 * opens its cell to the tests that follow. Freeing one never takes away another's way to change,
 * so the order of the pieces doesn't alter the result. Marks live in scratch shared by the
 * methods, so one object serves one call at a time.
 */
#include "solver/heldPieces.h"

#include <algorithm>

#include "rules/cellKind.h"
#include "solver/playerStep.h"

HeldPieces::HeldPieces(const PushDistances& distances, const PairRules& rules)
    : distances_(distances),
      rules_(rules),
      held_(distances.grid().cellCount(), 0),
      walked_(distances.grid().cellCount(), 0)
{
}

bool HeldPieces::stands(const std::vector<int>& cells, int cell, int figure, bool reach) const
{
    // Comes first, so a figure of -1 can't match a neighbour beyond the grid's edge.
    if (cell < 0) return false;
    if (cell == figure) return true;
    // A hole may be filled, a free piece may move away.
    return cells[cell] != Wall && held_[cell] != stamp_ && (!reach || walked_[cell] == walkStamp_);
}

void HeldPieces::walk(const std::vector<int>& cells, int figure) const
{
    const Grid& grid = distances_.grid();
    // A new stamp voids the old marks without clearing them. When the counter wraps to 0 they are
    // wiped, or ancient marks could match again.
    if (++walkStamp_ == 0) {
        std::fill(walked_.begin(), walked_.end(), 0);
        walkStamp_ = 1;
    }
    const uint32_t mark = walkStamp_;
    queue_.assign(1, figure);
    walked_[figure] = mark;
    for (size_t head = 0; head < queue_.size(); ++head)
        for (Direction direction : allDirections) {
            const int to = grid.next(queue_[head], direction);
            if (to < 0 || walked_[to] == mark || cells[to] == Wall || held_[to] == stamp_) continue;
            walked_[to] = mark;
            queue_.push_back(to);
        }
}

bool HeldPieces::canChange(const std::vector<int>& cells, const Census& census, int piece,
                           int figure, bool reach) const
{
    const Grid& grid = distances_.grid();
    const int kind = cells[piece];
    for (Direction direction : allDirections) {
        // Pushed: the figure behind it, the cell ahead free to take it.
        const int ahead = grid.next(piece, direction);
        if (ahead < 0 || !stands(cells, grid.next(piece, opposite(direction)), figure, reach))
            continue;
        const int there = cells[ahead];
        if (isPiece(there) ? held_[ahead] != stamp_ || rules_.merge[kind][there]
                           : there == Floor || there == Hole)
            return true;
    }
    for (Direction direction : allDirections) {
        // A partner pushed into it from the next cell, the figure beyond.
        const int next = grid.next(piece, direction);
        // With the piece in column 5 and direction Right, the partner is pushed left from column 6
        // by a figure in column 7.
        if (next < 0 || !stands(cells, grid.next(next, direction), figure, reach)) continue;
        const int there = cells[next];
        if (!(isPiece(there) ? held_[next] != stamp_ : there == Floor || there == Hole)) continue;
        for (int other : census.pieces)
            if (other != piece && held_[other] != stamp_ && rules_.partner[kind][cells[other]] &&
                distances_.toCell(other, piece) < PushDistances::far)
                return true;
    }
    return false;
}

bool HeldPieces::anyVisibleHeld(const std::vector<int>& cells, const Census& census, int figure,
                                bool reach) const
{
    if (reach && figure < 0) return false;
    if (++stamp_ == 0) {
        std::fill(held_.begin(), held_.end(), 0);
        stamp_ = 1;
    }
    for (int piece : census.pieces) held_[piece] = stamp_;
    for (bool freed = true; freed;) {
        freed = false;
        // Done again each round, since pieces freed in the last one no longer block the way.
        if (reach) walk(cells, figure);
        for (int piece : census.pieces)
            if (held_[piece] == stamp_ && canChange(cells, census, piece, figure, reach)) {
                // No live stamp is 0, so this counts as not held.
                held_[piece] = 0;
                freed = true;
            }
    }
    const Grid& grid = distances_.grid();
    for (int piece : census.pieces)
        if (held_[piece] == stamp_ && grid.visible(piece)) return true;
    return false;
}
