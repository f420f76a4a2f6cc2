#pragma once

#include <vector>

#include "solver/model/census.h"
#include "solver/model/grid.h"
#include "solver/bound/pairRules.h"

// Pieces confined to a line. A row of cells with wall all along above it
// (or all along below it), and wall at both of its ends, is a line no piece
// on it ever leaves: it can't be pushed up into the wall, nor down, as the
// figure would have to stand in the wall; along the row it stops at the
// ends. The same holds for a column with wall all along one side. Walls never
// go away, so the lines are found once, from the level's walls.
//
// On a line with no hole, a square (which only leaves as wall, where it
// merges with another) never goes, and no piece of another kind gets past
// it: pushed into it, that piece collides. So a piece with a square on its
// left never reaches the line's first cell, one with a square on its right
// never its last, and two pieces with a square between them never meet.
//
// A board can't be cleared when a visible piece on such a line can meet
// none of its kind: each is on a line itself, and no push of one into the
// other fits the cells each can still reach. Where merges by choice could
// make it another partner (two pieces that merge by choice besides it), the
// rule says nothing of that piece.
class ConfinedLines {
public:
    ConfinedLines(const Grid& grid, const PairRules& rules);

    // The figure stands on no wall; it may stand on a piece.
    bool cut(const std::vector<int>& cells, const Census& census) const;

    struct Line {
        std::vector<int> cells;  // in order along it
        bool across;             // a row, so its pieces go left and right
    };
    const std::vector<Line>& lines() const { return lines_; }

private:
    // Where a piece on `cell` can still be: the cells of its line, but for
    // an end that a square keeps it from; or its cell alone, where it is on
    // two lines, one of each way.
    void reachOf(const std::vector<int>& cells, int cell, std::vector<int>& reach) const;
    bool squareBetween(const std::vector<int>& cells, int line, int from, int to) const;
    bool meet(const std::vector<int>& cells, int one, int other) const;
    // A push along the line of the piece on `piece` from a cell it can reach
    // into a cell it can reach that `partner` can be on.
    bool pushedInto(int piece, const std::vector<int>& reach,
                    const std::vector<int>& partnerReach) const;

    const Grid& grid_;
    const PairRules& rules_;
    std::vector<Line> lines_;
    // Per cell: the line across (a row) and along (a column) it is on, or
    // -1, and its place on each.
    std::vector<int> across_, along_, placeAcross_, placeAlong_;
    mutable std::vector<int> reach_, partnerReach_;  // scratch
};
