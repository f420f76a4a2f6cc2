#include "solver/search.h"

#include "solver/fewestPresses.h"
#include "solver/playerStep.h"
#include "solver/pushGraph.h"

SearchResult solve(const Board& board, int startCol, int startRow, const SearchOptions& options)
{
    SearchResult result;
    if (!board.inside(startCol, startRow)) {
        result.enclosed = false;
        return result;
    }
    const int start = board.index(startCol, startRow);
    PushGraph graph(board, options);
    const bool solvableIsEnough =
        !options.findDeadEnds && !options.exploreAll && !options.shortestSolution;
    graph.explore(start, solvableIsEnough);
    result.statesExplored = graph.size();
    result.complete = graph.complete();
    result.enclosed = graph.enclosed();
    result.solvable = graph.anySolved();
    if (solvableIsEnough) return result;

    graph.measureToSolved();
    if (result.solvable && options.shortestSolution) {
        FewestPresses presses(graph, options);
        result.solvable = presses.solve(start, result.solution);
        if (presses.outOfBudget()) result.complete = false;
    }
    if (options.findDeadEnds && result.complete) {
        result.deadEndStates = graph.deadEnds();
        if (result.deadEndStates > 0) {
            FewestPresses presses(graph, options);
            result.firstDeadEndDepth = presses.firstDeadEnd(start);
            if (presses.outOfBudget()) result.complete = false;
        }
    }
    return result;
}

bool isSolved(const Board& board) { return visiblePieces(board) == 0; }

bool playStep(Board& position, int& player, Step& step)
{
    const StepEffect effect = stepEffect(position, player, step.direction,
                                         [&](int index) { return position.cells[index]; });
    if (!effect.acts) return false;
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
    for (Step step : steps) {
        // Once solved, the level is over and no press belongs to it.
        if (isSolved(board) || !playStep(board, player, step)) return false;
        col = player % board.sizeX;
        row = player / board.sizeX;
    }
    return true;
}
