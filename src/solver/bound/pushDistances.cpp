/*
 * Counts pushes on the level as loaded by a breadth-first search from each cell that can take a
 * piece, then derives hole reach, ways off the board and meeting costs from those counts. The
 * queries look cells up by slot, so with tables in place they need cells that have one. On larger
 * boards the tables stay empty, which each query tests before falling back to an answer that never
 * asks too many pushes.
 */
#include "solver/bound/pushDistances.h"

#include <algorithm>
#include <cstdlib>

#include "map/boardSize.h"
#include "rules/cellKind.h"
#include "solver/model/press.h"

namespace {

// 200 cells make tables of 80 KB each and take some 8 million steps to fill.
constexpr int tableLimit = 200;

// The cells a piece can ever be pushed into: those that hold a piece, a hole
// or floor. Walls and the rest stay as they are and block every push.
bool takesPieces(int value) { return isPiece(value) || value == Hole || value == Floor; }

}  // namespace

PushDistances::PushDistances(const Grid& grid, bool holesStay)
    : grid_(grid), holesStay_(holesStay), slot_(grid.cellCount(), -1)
{
    const std::vector<int>& cells = grid.board().cells;
    for (int cell = 0; cell < grid.cellCount(); ++cell)
        if (takesPieces(cells[cell])) {
            slot_[cell] = slots_++;
            slotCell_.push_back(cell);
        }
    if (slots_ > tableLimit) {
        slotCell_.clear();
        return;
    }
    const size_t n = static_cast<size_t>(slots_);
    toCell_.assign(n * n, apart);
    std::vector<int> queue;
    for (size_t from = 0; from < n; ++from) {
        uint16_t* row = &toCell_[from * n];
        row[from] = 0;
        queue.assign(1, slotCell_[from]);
        for (size_t head = 0; head < queue.size(); ++head) {
            const int at = queue[head];
            // A hole for good gets its distance but leads no further. The starting cell is exempt,
            // so its own row is still searched.
            if (head > 0 && holeForGood(cells[at])) continue;  // gone into it
            for (Direction direction : allDirections) {
                // The figure stands behind the piece, wherever the walls let it.
                const int to = grid.next(at, direction);
                const int behind = grid.next(at, opposite(direction));
                if (to < 0 || slot_[to] < 0 || row[slot_[to]] != apart) continue;
                // A piece behind doesn't block, since it may move away later; the edge, a wall or
                // a hole that stays does.
                if (behind < 0 || cells[behind] == Wall || holeForGood(cells[behind])) continue;
                // The first visit is the shortest, and the row doubles as the visited marks. With
                // at most 200 slots a count stays below 200, far from the marker apart.
                row[slot_[to]] = static_cast<uint16_t>(row[slot_[at]] + 1);
                queue.push_back(to);
            }
        }
    }
    reachesHole_.assign(n, false);
    offBoard_.assign(n, far);
    for (size_t from = 0; from < n; ++from)
        for (size_t to = 0; to < n; ++to) {
            const uint16_t d = toCell_[from * n + to];
            if (d == apart) continue;
            if (cells[slotCell_[to]] == Hole) reachesHole_[from] = true;
            // A cell already out of sight gets 0, from its own entry.
            if (!grid.visible(slotCell_[to])) offBoard_[from] = std::min(offBoard_[from], int{d});
        }
    meetsOn_.assign(n, true);
    for (size_t at = 0; at < n; ++at) meetsOn_[at] = !holeForGood(cells[slotCell_[at]]);
    meeting_.assign(n * n, apart);
    toward_.assign(n * n, apart);
    for (size_t one = 0; one < n; ++one)
        for (size_t other = one; other < n; ++other) {
            int best = apart, oneToward = apart, otherToward = apart;
            for (size_t at = 0; at < n; ++at) {
                const int a = toCell_[one * n + at], b = toCell_[other * n + at];
                if (a == apart || b == apart || !meetsOn_[at]) continue;
                // The sum needs both pieces on the same cell, while the two single minima may come
                // from different cells. With costs 1 and 4 on one cell and 3 and 1 on another,
                // meeting is 4 but each way toward is 1.
                best = std::min(best, a + b);
                oneToward = std::min(oneToward, a);
                otherToward = std::min(otherToward, b);
            }
            meeting_[one * n + other] = meeting_[other * n + one] = static_cast<uint16_t>(best);
            toward_[one * n + other] = static_cast<uint16_t>(oneToward);
            toward_[other * n + one] = static_cast<uint16_t>(otherToward);
        }
}

int PushDistances::toCell(int from, int to) const
{
    if (toCell_.empty()) {
        // Each push moves a piece one cell, so the column and row gaps added up are never too
        // many, whatever the walls.
        const int width = grid_.board().sizeX;
        return std::abs(from % width - to % width) + std::abs(from / width - to / width);
    }
    const int d = toCell_[static_cast<size_t>(slot_[from]) * slots_ + slot_[to]];
    return d == apart ? far : d;
}

int PushDistances::meeting(int one, int other) const
{
    // A push closes the gap between two pieces by one at most, so their distance bounds the shared
    // pushes too.
    if (meeting_.empty()) return toCell(one, other);
    const int d = meeting_[static_cast<size_t>(slot_[one]) * slots_ + slot_[other]];
    return d == apart ? far : d;
}

int PushDistances::offBoard(int from) const
{
    if (!offBoard_.empty()) return offBoard_[slot_[from]];
    // The grid distance to the first column or row out of sight.
    const Board& board = grid_.board();
    const int col = from % board.sizeX, row = from / board.sizeX;
    // Stays far when the board has no column or row beyond the visible ones.
    int best = far;
    if (board.sizeX > boardColumns) best = std::min(best, std::max(0, boardColumns - col));
    if (board.sizeY > boardRows) best = std::min(best, std::max(0, boardRows - row));
    return best;
}

int PushDistances::toward(int from, int other) const
{
    // Without tables nothing is known about where the other piece can go, so no pushes are
    // claimed.
    if (toward_.empty()) return 0;
    const int d = toward_[static_cast<size_t>(slot_[from]) * slots_ + slot_[other]];
    return d == apart ? far : d;
}

bool PushDistances::reachesHole(int from) const
{
    // Without tables every piece counts as reaching a hole, so none is wrongly ruled out.
    return reachesHole_.empty() || reachesHole_[slot_[from]];
}
