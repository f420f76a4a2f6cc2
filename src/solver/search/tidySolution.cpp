#include "solver/search/tidySolution.h"

#include <algorithm>

#include "rules/cellKind.h"
#include "solver/model/press.h"
#include "solver/model/pushes.h"
#include "solver/model/walk.h"
#include "solver/search/stepsOfPushes.h"

namespace {

// A push of a piece known by the order it stood in on the level as loaded,
// wherever it stands by then.
struct PiecePush {
    int piece;
    Direction direction;
    int choice;
};

// The board, where each piece stands (-1 once gone) and which piece stands on
// each cell, the figure and the presses so far.
struct Position {
    std::vector<int> cells;
    std::vector<int> pieceAt;
    std::vector<int> cellOf;
    int figure = 0;
    size_t presses = 0;
};

class Tidy {
public:
    Tidy(const Grid& grid, int start) : grid_(grid), walk_(grid)
    {
        Position& first = firstPosition_;
        first.cells = grid.board().cells;
        first.pieceAt.assign(first.cells.size(), -1);
        for (int cell = 0; cell < grid.cellCount(); ++cell)
            if (isPiece(first.cells[cell])) {
                first.pieceAt[cell] = static_cast<int>(first.cellOf.size());
                first.cellOf.push_back(cell);
            }
        first.figure = start;
    }

    // The pushes of `solution` by piece; false where it doesn't replay. A step
    // onto a piece pushes it, as in the game.
    bool readPushes(const std::vector<Step>& solution)
    {
        Position at = firstPosition_;
        for (const Step& step : solution) {
            const int to = grid_.next(at.figure, step.direction);
            if (to < 0) return false;
            if (!isPiece(at.cells[to])) {
                // A step into a wall or a hole has no place in a solution.
                if (!grid_.standsOn(at.cells[to])) return false;
                at.figure = to;
                continue;
            }
            const PiecePush push{at.pieceAt[to], step.direction, step.choice};
            if (!makePush(at, push)) return false;
            order_.push_back(push);
        }
        return cleared(at);
    }

    // Moves runs about while that saves presses, until the walks to make the
    // pushes have covered `mostCellsWalked` cells.
    void improve(size_t mostCellsWalked)
    {
        remember(0);
        cellsWalked_ = 0;
        mostCellsWalked_ = mostCellsWalked;
        for (bool better = true; better && inBudget();) {
            better = false;
            for (size_t first = 0; first < order_.size() && inBudget(); ++first) {
                size_t end = first + 1;
                while (end < order_.size() && order_[end].piece == order_[first].piece) ++end;
                better = moveRun(first, end) || better;
            }
        }
    }

    size_t presses() const { return along_.back().presses; }

    std::vector<Step> steps(int start) const
    {
        std::vector<PushTaken> pushes;
        for (size_t i = 0; i < order_.size(); ++i)
            pushes.push_back(PushTaken{along_[i].cellOf[order_[i].piece], order_[i].direction,
                                       order_[i].choice});
        return stepsOfPushes(grid_, start, pushes);
    }

private:
    // Makes `push` from `at`, after a shortest walk to the cell behind the
    // piece; false where the piece is gone, that cell can't be walked to, or
    // the push would be blocked, collide or merge otherwise than it says.
    bool makePush(Position& at, const PiecePush& push)
    {
        const int pushed = at.cellOf[push.piece];
        if (pushed < 0) return false;
        const int behind = grid_.next(pushed, opposite(push.direction));
        const PushAt made = pushAt(grid_, at.cells, at.cells[pushed], pushed, push.direction);
        const int beyond = made.beyond;
        if (behind < 0 || beyond < 0) return false;
        walk_.from(at.cells, at.figure);
        cellsWalked_ += walk_.reached().size();
        const int walked = walk_.distance(behind);
        if (walked < 0 || !made.made) return false;
        const bool byChoice = made.outcome == PushOutcome::MergeByChoice;
        if (byChoice != (push.choice >= 0)) return false;
        at.cells[pushed] = Floor;
        at.pieceAt[pushed] = -1;
        at.cellOf[push.piece] = -1;
        at.cells[beyond] = byChoice ? push.choice : made.becomes;
        if (made.outcome == PushOutcome::Slide) {
            at.pieceAt[beyond] = push.piece;
            at.cellOf[push.piece] = beyond;
        } else if (!byChoice && at.pieceAt[beyond] >= 0) {
            // Merged away or into wall: the piece it met is gone too. After a
            // merge by choice that one stays, of the kind chosen.
            at.cellOf[at.pieceAt[beyond]] = -1;
            at.pieceAt[beyond] = -1;
        }
        at.figure = pushed;
        at.presses += static_cast<size_t>(walked) + 1;
        return true;
    }

    bool cleared(const Position& at) const { return visiblePieces(grid_, at.cells) == 0; }

    // The positions along the order from push `from` on; along_[i] is the
    // position before push i, along_.back() the last.
    void remember(size_t from)
    {
        along_.reserve(order_.size() + 1);
        along_.resize(from + 1);
        if (from == 0) along_[0] = firstPosition_;
        for (size_t i = from; i < order_.size(); ++i) {
            along_.push_back(along_[i]);
            makePush(along_.back(), order_[i]);
        }
    }

    // Tries the run of pushes [first, end) at each other place; true where
    // one was taken.
    bool moveRun(size_t first, size_t end)
    {
        std::vector<PiecePush> rest(order_.begin(), order_.begin() + first);
        rest.insert(rest.end(), order_.begin() + end, order_.end());
        for (size_t place = 0; place <= rest.size() && inBudget(); ++place) {
            if (place == first) continue;
            std::vector<PiecePush> tried = rest;
            tried.insert(tried.begin() + place, order_.begin() + first, order_.begin() + end);
            // The pushes before both places are made as before.
            const size_t same = std::min(place, first);
            Position at = along_[same];
            bool made = true;
            // The level ends the moment the visible board is clear: on a grid
            // larger than the board, a push out of sight may not come after.
            for (size_t i = same; i < tried.size() && made; ++i)
                made = makePush(at, tried[i]) && at.presses < presses() &&
                       (i + 1 == tried.size() || !cleared(at));
            if (!made || !cleared(at)) continue;
            order_ = std::move(tried);
            remember(same);
            return true;
        }
        return false;
    }

    bool inBudget() const { return cellsWalked_ < mostCellsWalked_; }

    const Grid& grid_;
    Walk walk_;
    size_t cellsWalked_ = 0, mostCellsWalked_ = 0;
    Position firstPosition_;
    std::vector<PiecePush> order_;
    std::vector<Position> along_;
};

}  // namespace

std::vector<Step> tidySolution(const Grid& grid, int start, const std::vector<Step>& solution,
                               size_t mostCellsWalked)
{
    Tidy tidy(grid, start);
    if (!tidy.readPushes(solution)) return solution;
    tidy.improve(mostCellsWalked);
    if (tidy.presses() >= solution.size()) return solution;
    return tidy.steps(start);
}
