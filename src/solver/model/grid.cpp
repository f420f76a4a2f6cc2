/*
 * Fills the layout tables of a board, then uses them to tell whether anything could get to the
 * edge and to count the pieces the completion test sees. A Grid refers to the board it is made
 * from, so that board must outlive it.
 */
#include "solver/model/grid.h"

#include "rules/cellKind.h"
#include "solver/model/press.h"

Grid::Grid(const Board& board)
    : board_(board),
      neighbours_(board.cells.size() * 4, -1),
      edge_(board.cells.size()),
      visible_(board.cells.size())
{
    for (int value = 0; value < 8; ++value) stands_[value] = stepOutcome(value) == StepOutcome::Stand;
    for (int cell = 0; cell < cellCount(); ++cell) {
        for (Direction direction : allDirections) {
            int to = -1;
            if (neighbour(board, cell, direction, to))
                neighbours_[cell * 4 + static_cast<int>(direction)] = to;
        }
        // The :: is needed: without it the names find the members of Grid.
        edge_[cell] = ::onEdge(board, cell);
        visible_[cell] = ::visible(board, cell);
    }
}

bool walledIn(const Grid& grid, int start)
{
    const std::vector<int>& cells = grid.board().cells;
    // Checked apart, since a piece may lie where the fill from `start` can't get.
    for (int cell = 0; cell < grid.cellCount(); ++cell)
        if (isPiece(cells[cell]) && grid.onEdge(cell)) return false;
    std::vector<bool> seen(cells.size());
    std::vector<int> queue{start};
    seen[start] = true;
    for (size_t head = 0; head < queue.size(); ++head) {
        const int at = queue[head];
        if (grid.onEdge(at)) return false;
        for (Direction direction : allDirections) {
            const int to = grid.next(at, direction);
            if (to < 0 || seen[to] || cells[to] == Wall) continue;
            seen[to] = true;
            queue.push_back(to);
        }
    }
    return true;
}

int visiblePieces(const Grid& grid, const std::vector<int>& cells)
{
    int count = 0;
    for (int cell = 0; cell < grid.cellCount(); ++cell)
        if (isPiece(cells[cell]) && grid.visible(cell)) ++count;
    return count;
}
