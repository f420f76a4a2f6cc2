/*
 * Finds pieces that can never change by holding all of them at first and releasing them round by
 * round. anyVisibleHeld drives the rounds: walk marks where the figure gets to, canChange asks of
 * each blocking piece whether a push or a partner could change it, and stands and partnerReaches
 * answer for the figure and the partner. They share stamped scratch arrays even though the methods
 * are const, so calls on one object must not overlap.
 */
#include "solver/bound/heldPieces.h"

#include <algorithm>

#include "rules/cellKind.h"
#include "rules/pushRule.h"
#include "solver/model/press.h"

HeldPieces::HeldPieces(const PushDistances& distances, const PairRules& rules)
    : distances_(distances),
      rules_(rules),
      held_(distances.grid().cellCount(), 0),
      blocking_(distances.grid().cellCount(), 0),
      walked_(distances.grid().cellCount(), 0)
{
    // What a merge by choice leaves is of a kind that merges with it too.
    for (int kind = 0; kind < pieceKinds; ++kind) {
        // One merging partner whose push ends in anything but wall is enough to clear this.
        leavesWall_[kind] = true;
        for (int other = 0; other < pieceKinds; ++other)
            if (rules_.merge[kind][other] && pushOutcome(other, kind) != PushOutcome::MergeIntoWall)
                leavesWall_[kind] = false;
    }
}

bool HeldPieces::stands(const std::vector<int>& cells, int cell, int figure, bool reach) const
{
    // Tested before `figure`, so that a figure of -1 never matches a cell off the grid.
    if (cell < 0) return false;
    if (cell == figure) return true;
    // A hole may be filled, unless none ever is; a free piece may move away.
    if (distances_.holeForGood(cells[cell])) return false;
    return cells[cell] != Wall && !blocks(cell) && (!reach || walked_[cell] == walkStamp_);
}

void HeldPieces::walk(const std::vector<int>& cells, int figure) const
{
    const Grid& grid = distances_.grid();
    // Raising the stamp forgets the last walk without clearing the array. Zero is kept for "never
    // marked", so a wrapped stamp needs a real clear.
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
            if (to < 0 || walked_[to] == mark || cells[to] == Wall || blocks(to) ||
                distances_.holeForGood(cells[to]))
                continue;
            walked_[to] = mark;
            queue_.push_back(to);
        }
}

bool HeldPieces::partnerReaches(const std::vector<int>& cells, const Census& census, int piece,
                                int from) const
{
    constexpr int far = PushDistances::far;
    const int kind = cells[piece];
    for (int other : census.pieces) {
        // A piece still held or blocking can't be pushed, so it can't be the partner either.
        if (other == piece || blocks(other)) continue;
        const int itsKind = cells[other];
        if (rules_.merge[kind][itsKind]) {
            if (distances_.toCell(other, from) < far) return true;
            continue;
        }
        if (!rules_.partner[kind][itsKind]) continue;
        // What the merge leaves is made where both can be pushed, and goes
        // on from there.
        for (int third : census.pieces) {
            if (third == piece || third == other || blocks(third) ||
                !rules_.merge[itsKind][cells[third]])
                continue;
            if (distances_.anyMeetingCell(other, third, [&](int cell) {
                    return distances_.toCell(cell, from) < far;
                }))
                return true;
        }
    }
    return false;
}

HeldPieces::Change HeldPieces::canChange(const std::vector<int>& cells, const Census& census,
                                         int piece, int figure, bool reach) const
{
    const Grid& grid = distances_.grid();
    const int kind = cells[piece];
    for (Direction direction : allDirections) {
        // Pushed: the figure behind it, the cell ahead free to take it.
        const int ahead = grid.next(piece, direction);
        // A wall on the left rules out both pushes along the row: leftward it is the cell ahead,
        // rightward the figure would have to stand in it.
        if (ahead < 0 || !stands(cells, grid.next(piece, opposite(direction)), figure, reach))
            continue;
        const int there = cells[ahead];
        if (isPiece(there) ? !blocks(ahead) || rules_.merge[kind][there]
                           : there == Floor || there == Hole)
            return Change::leaves;
    }
    for (Direction direction : allDirections) {
        // A partner pushed into it from the next cell, the figure beyond.
        const int next = grid.next(piece, direction);
        if (next < 0 || !stands(cells, grid.next(next, direction), figure, reach)) continue;
        const int there = cells[next];
        // The partner must rest here before the last push, so a hole counts only if it can be
        // filled; for the push above, any hole ahead will do.
        const bool holds = there == Floor || (there == Hole && !distances_.holeForGood(there));
        if (!(isPiece(there) ? !blocks(next) : holds)) continue;
        if (partnerReaches(cells, census, piece, next))
            return leavesWall_[kind] ? Change::intoWall : Change::leaves;
    }
    return Change::none;
}

bool HeldPieces::anyVisibleHeld(const std::vector<int>& cells, const Census& census, int figure,
                                bool reach) const
{
    // With no cell to walk from, nothing is claimed held.
    if (reach && figure < 0) return false;
    if (++stamp_ == 0) {
        std::fill(held_.begin(), held_.end(), 0);
        std::fill(blocking_.begin(), blocking_.end(), 0);
        stamp_ = 1;
    }
    for (int piece : census.pieces) held_[piece] = stamp_;
    // Pieces only go from held to blocking to free, never back, so the rounds end. A walk gone
    // stale within a round only misses cells, and the next round finds them.
    for (bool freed = true; freed;) {
        freed = false;
        if (reach) walk(cells, figure);
        for (int piece : census.pieces) {
            // Blocking pieces are asked again too, since a later release may let them leave.
            if (!blocks(piece)) continue;
            const Change change = canChange(cells, census, piece, figure, reach);
            if (change == Change::none) continue;
            const bool wasHeld = held_[piece] == stamp_;
            held_[piece] = 0;
            if (change == Change::intoWall) {
                // Still blocking: freed only from being held.
                blocking_[piece] = stamp_;
                // Without `wasHeld`, a piece that can only become wall would report a change every
                // round and the loop would never end.
                freed = freed || wasHeld;
            } else {
                blocking_[piece] = 0;
                freed = true;
            }
        }
    }
    const Grid& grid = distances_.grid();
    // Hidden pieces took part above because they block others, but one held out of sight is no
    // reason to cut.
    for (int piece : census.pieces)
        if (held_[piece] == stamp_ && grid.visible(piece)) return true;
    return false;
}
