/*
 * Plays presses one at a time on a plain board: replay hands each step to playStep, which asks
 * stepEffect what the press does and writes the result into the cells, until a step is refused or
 * isSolved finds the level over.
 */
#include "solver/replay.h"

#include "rules/cellKind.h"
#include "solver/model/grid.h"
#include "solver/model/press.h"

bool isSolved(const Board& board) { return visiblePieces(Grid(board), board.cells) == 0; }

bool playStep(Board& position, int& player, Step& step)
{
    const StepEffect effect = stepEffect(position, player, step.direction,
                                         [&](int index) { return position.cells[index]; });
    if (!effect.acts) return false;
    // Checked before the first write, so a refused press leaves board, player and step untouched.
    if (effect.push && effect.beyondBecomes < 0 && (step.choice < 0 || step.choice > 3))
        return false;  // a merge by choice needs a kind
    step.push = effect.push;
    step.outcome = effect.outcome;
    if (effect.push) {
        position.cells[effect.pushed] = Floor;
        position.cells[effect.beyond] =
            effect.beyondBecomes >= 0 ? effect.beyondBecomes : step.choice;
    }
    player = effect.to;
    return true;
}

bool replay(Board& board, int& col, int& row, const std::vector<Step>& steps)
{
    if (!board.inside(col, row)) return false;
    int player = board.index(col, row);
    // A copy, since playStep writes into its step.
    for (Step step : steps) {
        // Once solved, the level is over and no press belongs to it.
        if (isSolved(board) || !playStep(board, player, step)) return false;
        // On a board 14 wide, cell 17 is column 3, row 1.
        col = player % board.sizeX;
        row = player / board.sizeX;
    }
    return true;
}
