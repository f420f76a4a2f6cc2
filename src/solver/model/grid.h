#pragma once

#include <vector>

#include "rules/pushRule.h"
#include "levels/mapFile.h"
#include "solver/model/geometry.h"

// What the search asks of a board's layout again and again, worked out once:
// each cell's neighbours, whether it lies on the grid's edge, whether the
// completion test sees it, and which cell values a step stands on (from the
// game's rule table).
class Grid {
public:
    explicit Grid(const Board& board);

    const Board& board() const { return board_; }
    int cellCount() const { return static_cast<int>(board_.cells.size()); }
    // The cell next to `cell` in `direction`, or -1 beyond the grid's edge.
    int next(int cell, Direction direction) const
    {
        return neighbours_[cell * 4 + static_cast<int>(direction)];
    }
    bool onEdge(int cell) const { return edge_[cell]; }
    bool visible(int cell) const { return visible_[cell]; }
    bool standsOn(int value) const
    {
        return value >= 0 && value < 8 ? stands_[value] : stepOutcome(value) == StepOutcome::Stand;
    }

private:
    const Board& board_;
    std::vector<int> neighbours_;  // per cell, four: up, down, left, right
    std::vector<bool> edge_;
    std::vector<bool> visible_;
    bool stands_[8];  // by cell value
};

// What is left on the board: the pieces on `cells` (a whole board) that the
// completion test sees. None left, the level is solved.
int visiblePieces(const Grid& grid, const std::vector<int>& cells);

// Nothing that moves can ever reach the grid's edge: no piece is on it, and
// the cells that are not wall around the start (all a figure or a pushed
// piece could reach, since walls never go away) do not touch it.
bool walledIn(const Grid& grid, int start);
