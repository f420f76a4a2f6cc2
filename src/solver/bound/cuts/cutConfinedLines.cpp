/*
 * Looks for a visible piece that walls hold to one row or column and that can't be pushed together
 * with any piece it merges with. The constructor collects the walled runs of cells; a piece can't
 * leave one sideways, as the wall beside it stops a push one way and takes the figure's place for
 * a push the other way. cut() then tries each such piece against its partners, and meet() compares
 * how far two of them can go. across_ and along_ give a cell's run in lines_, or -1 for none.
 */
#include "solver/bound/cuts/cutConfinedLines.h"

#include <algorithm>

#include "rules/cellKind.h"
#include "rules/pushRule.h"

namespace {

// A square: of the kind that merges into wall.
bool isSquare(int value)
{
    return isPiece(value) && pushOutcome(value, value) == PushOutcome::MergeIntoWall;
}

bool contains(const std::vector<int>& cells, int cell)
{
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

ConfinedLines::ConfinedLines(const Grid& grid, const PairRules& rules)
    : grid_(grid),
      rules_(rules),
      across_(grid.cellCount(), -1),
      along_(grid.cellCount(), -1),
      placeAcross_(grid.cellCount(), -1),
      placeAlong_(grid.cellCount(), -1)
{
    const Board& board = grid.board();
    // A negative cell lies off the board and counts as wall.
    const auto wall = [&](int cell) { return cell < 0 || board.cells[cell] == Wall; };
    // A cell a piece may be on now or later, with wall beside it on `side`.
    const auto lined = [&](int cell, Direction side) {
        const int value = board.cells[cell];
        return (isPiece(value) || value == Floor) && grid.visible(cell) && wall(grid.next(cell, side));
    };
    // Each run of lined cells from `first` on in `direction`, walled at both
    // ends, becomes a line.
    const auto findLines = [&](int first, Direction direction, Direction side, bool across) {
        std::vector<int>& lineOf = across ? across_ : along_;
        std::vector<int>& place = across ? placeAcross_ : placeAlong_;
        for (int cell = first; cell >= 0;) {
            if (!lined(cell, side)) {
                cell = grid.next(cell, direction);
                continue;
            }
            const int before = grid.next(cell, opposite(direction));
            Line line{{}, across};
            for (; cell >= 0 && lined(cell, side); cell = grid.next(cell, direction))
                line.cells.push_back(cell);
            // An open end, such as a hole or floor without wall on this side, drops the whole run,
            // since a piece might leave the line there.
            if (!wall(before) || !wall(cell)) continue;
            // In a corridor with wall on both sides, the second side finds the very same run
            // again.
            bool taken = false;  // the other side made it a line already
            for (int at : line.cells) taken = taken || lineOf[at] >= 0;
            if (taken) continue;
            for (size_t i = 0; i < line.cells.size(); ++i) {
                lineOf[line.cells[i]] = static_cast<int>(lines_.size());
                place[line.cells[i]] = static_cast<int>(i);
            }
            lines_.push_back(std::move(line));
        }
    };
    for (int row = 0; row < board.sizeY; ++row)
        for (Direction side : {Direction::Up, Direction::Down})
            findLines(board.index(0, row), Direction::Right, side, true);
    for (int col = 0; col < board.sizeX; ++col)
        for (Direction side : {Direction::Left, Direction::Right})
            findLines(board.index(col, 0), Direction::Down, side, false);
}

// Lists the cells the piece at `cell` can get to on its line. The cell must be on a line, or the
// lookup in lines_ would use index -1.
void ConfinedLines::reachOf(const std::vector<int>& cells, int cell, std::vector<int>& reach) const
{
    reach.clear();
    // Held to its row and to its column at once, the piece can't move at all.
    if (across_[cell] >= 0 && along_[cell] >= 0) {
        reach.push_back(cell);
        return;
    }
    const bool isAcross = across_[cell] >= 0;
    const Line& line = lines_[isAcross ? across_[cell] : along_[cell]];
    const int place = isAcross ? placeAcross_[cell] : placeAlong_[cell];
    const int last = static_cast<int>(line.cells.size()) - 1;
    bool squareBefore = false, squareAfter = false;
    for (int i = 0; i <= last; ++i) {
        if (i == place || !isSquare(cells[line.cells[i]])) continue;
        if (i < place) squareBefore = true;
        else squareAfter = true;
    }
    // A square can't leave the line or be passed, and merging turns it into wall, so its side
    // loses at least the end cell. With five cells, the piece at place 2 and a square at place 0,
    // places 1 to 4 are left.
    for (int i = squareBefore ? 1 : 0; i <= last - (squareAfter ? 1 : 0); ++i)
        reach.push_back(line.cells[i]);
}

bool ConfinedLines::squareBetween(const std::vector<int>& cells, int line, int from, int to) const
{
    const std::vector<int>& on = lines_[line].cells;
    for (int i = std::min(from, to) + 1; i < std::max(from, to); ++i)
        if (isSquare(cells[on[i]])) return true;
    return false;
}

// Tells whether the piece can be the one that moves in a merge. That takes two neighbouring cells
// within its reach, with the partner able to be on one of them while the piece comes from the
// other.
bool ConfinedLines::pushedInto(int piece, const std::vector<int>& reach,
                               const std::vector<int>& partnerReach) const
{
    if (across_[piece] >= 0 && along_[piece] >= 0) return false;  // it never moves
    const Line& line = lines_[across_[piece] >= 0 ? across_[piece] : along_[piece]];
    for (size_t i = 0; i + 1 < line.cells.size(); ++i) {
        const int one = line.cells[i], next = line.cells[i + 1];
        if (!contains(reach, one) || !contains(reach, next)) continue;
        if (contains(partnerReach, next) || contains(partnerReach, one)) return true;
    }
    return false;
}

bool ConfinedLines::meet(const std::vector<int>& cells, int one, int other) const
{
    // The test for >= 0 keeps two cells without a line from matching by their -1.
    if (across_[one] >= 0 && across_[one] == across_[other] &&
        squareBetween(cells, across_[one], placeAcross_[one], placeAcross_[other]))
        return false;
    if (along_[one] >= 0 && along_[one] == along_[other] &&
        squareBetween(cells, along_[one], placeAlong_[one], placeAlong_[other]))
        return false;
    // reach_ and partnerReach_ are shared scratch space, refilled at each call. Either piece may
    // be the one pushed, so both ways are tried.
    reachOf(cells, one, reach_);
    reachOf(cells, other, partnerReach_);
    return pushedInto(one, reach_, partnerReach_) || pushedInto(other, partnerReach_, reach_);
}

bool ConfinedLines::cut(const std::vector<int>& cells, const Census& census) const
{
    if (lines_.empty()) return false;
    int choosers = 0;
    for (int piece : census.pieces) choosers += rules_.chooser[cells[piece]];
    const auto confined = [&](int cell) { return across_[cell] >= 0 || along_[cell] >= 0; };
    for (int piece : census.pieces) {
        const int kind = cells[piece];
        if (!grid_.visible(piece) || !confined(piece) || isSquare(kind)) continue;
        // Two other pieces that merge by choice could still become a partner of this kind, so
        // nothing is concluded. The piece itself doesn't count: with three choosers, one of them
        // being this piece, 3 - 1 = 2 skips it.
        if (choosers - rules_.chooser[kind] >= 2) continue;
        bool meets = false;
        for (int other : census.pieces) {
            if (other == piece || !rules_.merge[kind][cells[other]]) continue;
            // A partner that is on no line is taken to be able to reach the piece, which errs
            // towards not cutting.
            meets = !confined(other) || meet(cells, piece, other);
            if (meets) break;
        }
        if (!meets) return true;
    }
    return false;
}
