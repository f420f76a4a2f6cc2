/*
 * Lists the positions a level leads to, one push at a time, and works out for each the fewest
 * pushes to a board with no visible piece. The constructor does it all in two passes: add and
 * expand grow the list forwards until no position is new, then a breadth-first pass runs backwards
 * from the cleared ones. Walking costs nothing, so uncleared positions that differ only in where
 * the figure has walked are one. No limit bounds the list.
 */
#include "oracle/pushSpace.h"

#include <map>

#include "rules/cellKind.h"
#include "rules/pushRule.h"

namespace {

constexpr int colStep[] = {0, 0, -1, 1};
constexpr int rowStep[] = {-1, 1, 0, 0};

// The cell a step from `cell` in direction d, or -1 off the grid.
int stepFrom(const Board& board, int cell, int d)
{
    const int col = cell % board.sizeX + colStep[d], row = cell / board.sizeX + rowStep[d];
    return board.inside(col, row) ? board.index(col, row) : -1;
}

bool walkable(int value) { return stepOutcome(value) == StepOutcome::Stand; }

bool anyVisiblePiece(const Board& board, const std::vector<int>& cells)
{
    for (size_t cell = 0; cell < cells.size(); ++cell) {
        const int col = static_cast<int>(cell) % board.sizeX, row = static_cast<int>(cell) / board.sizeX;
        if (isPiece(cells[cell]) && col < 14 && row < 10) return true;
    }
    return false;
}

// The cells the figure walks to from `figure`, which it stands on whatever
// it holds.
std::vector<int> area(const Board& board, const std::vector<int>& cells, int figure)
{
    // The list is its own queue: it grows while the loop walks it, and `figure` is in it without
    // being tested.
    std::vector<int> reached{figure};
    std::vector<bool> seen(cells.size());
    seen[figure] = true;
    for (size_t head = 0; head < reached.size(); ++head)
        for (int d = 0; d < 4; ++d) {
            const int to = stepFrom(board, reached[head], d);
            if (to < 0 || seen[to] || !walkable(cells[to])) continue;
            seen[to] = true;
            reached.push_back(to);
        }
    return reached;
}

}  // namespace

PushSpace::PushSpace(const Board& board, int startCol, int startRow, unsigned allowedChoices)
    : board_(board), allowedChoices_(allowedChoices)
{
    add(board.cells, board.index(startCol, startRow));
    for (size_t i = 0; i < positions_.size(); ++i)
        if (!cleared_[i]) expand(i);
    // Backwards from the cleared positions, a push at a time.
    std::vector<std::vector<uint32_t>> previous(positions_.size());
    for (size_t from = 0; from < positions_.size(); ++from)
        for (uint32_t to : next_[from]) previous[to].push_back(static_cast<uint32_t>(from));
    // What the backward pass doesn't reach keeps never: no pushes clear the board from there.
    fewest_.assign(positions_.size(), never);
    std::vector<uint32_t> queue;
    for (size_t i = 0; i < positions_.size(); ++i)
        if (cleared_[i]) {
            fewest_[i] = 0;
            queue.push_back(static_cast<uint32_t>(i));
        }
    for (size_t head = 0; head < queue.size(); ++head)
        for (uint32_t from : previous[queue[head]])
            if (fewest_[from] == never) {
                fewest_[from] = fewest_[queue[head]] + 1;
                queue.push_back(from);
            }
    // Only add uses the index; it must not be called after this, as known positions would be
    // numbered anew.
    index_.clear();
}

size_t PushSpace::add(const std::vector<int>& cells, int figure)
{
    // A position is the board and the smallest cell the figure walks to; a
    // figure on a cell it can't step back onto stands apart.
    const bool cleared = !anyVisiblePiece(board_, cells);
    int smallest = figure;
    if (!cleared)
        for (int cell : area(board_, cells, figure)) smallest = std::min(smallest, cell);
    std::vector<int> key = cells;
    // The walkable case is 0 or more and the others below 0, so they can't clash: a figure on 9
    // that walks to 7 and 8 gives 7, one standing apart on 9 gives -10.
    key.push_back(walkable(cells[figure]) && !cleared ? smallest : -1 - figure);
    const auto [at, isNew] = index_.emplace(key, static_cast<uint32_t>(positions_.size()));
    if (isNew) {
        positions_.push_back(PushPosition{cells, cleared ? figure : walkable(cells[figure]) ? smallest : figure});
        cleared_.push_back(cleared);
        next_.emplace_back();
    }
    return at->second;
}

void PushSpace::expand(size_t i)
{
    // A copy, because add appends to positions_ and may move its storage while this loop still
    // reads the cells.
    const std::vector<int> cells = positions_[i].cells;
    for (int from : area(board_, cells, positions_[i].figure))
        for (int d = 0; d < 4; ++d) {
            const int pushed = stepFrom(board_, from, d);
            if (pushed < 0 || !isPiece(cells[pushed])) continue;
            const int beyond = stepFrom(board_, pushed, d);
            if (beyond < 0) continue;
            const int kind = cells[pushed];
            // One value for each position the push can lead to; left empty, as for a collision,
            // the push adds nothing.
            std::vector<int> values;
            switch (pushOutcome(kind, cells[beyond])) {
            case PushOutcome::Slide: values = {kind}; break;
            case PushOutcome::Sink: values = {Hole}; break;
            case PushOutcome::Fill:
            case PushOutcome::MergeAway: values = {Floor}; break;
            case PushOutcome::MergeIntoWall: values = {Wall}; break;
            case PushOutcome::MergeByChoice:
                for (int chosen = 0; chosen < 4; ++chosen)
                    if (allowedChoices_ & (1u << chosen)) values.push_back(chosen);
                break;
            case PushOutcome::Collide:
            case PushOutcome::Blocked: break;
            }
            for (int value : values) {
                std::vector<int> after = cells;
                after[pushed] = Floor;
                after[beyond] = value;
                // Taken before next_[i] is indexed, since add also grows next_. The figure ends on
                // the cell the piece left.
                const uint32_t to = static_cast<uint32_t>(add(after, pushed));
                next_[i].push_back(to);
            }
        }
}
