#include "solver/search.h"

#include <algorithm>

#include "rules/cellKind.h"
#include "solver/fewestPresses.h"
#include "solver/grid.h"
#include "solver/pushBound.h"
#include "solver/playerStep.h"
#include "solver/pushGraph.h"

namespace {

// A shortest solution, best first with the bound as the guess, within what
// the budget leaves after `bytesElsewhere`.
void shortestByBound(const Grid& grid, const PushBound& bound, const SearchOptions& options,
                     int start, size_t bytesElsewhere, SearchResult& result)
{
    FewestPresses presses(grid, options,
                          [&](const std::vector<int>& cells, const Census& census, int,
                              bool isSolved) { return isSolved ? 0 : bound(cells, census); },
                          bytesElsewhere, result.statesExplored);
    result.solvable = presses.solve(start, result.solution);
    result.statesExplored += presses.positions();
    if (presses.outOfBudget()) result.complete = false;
    result.fewestProved = result.solvable;
}

// Every position after a push, stored with the pushes between them: for the
// dead ends, for "enclosed" where walls alone do not settle it, and for the
// fewest presses on a level of few positions. False when the budget, or
// `graphLimit` positions, cut the graph short; `result` then says what was
// found before.
bool searchWholeGraph(const Grid& grid, const PushBound& bound, bool isWalledIn,
                      const SearchOptions& options, size_t graphLimit, int start,
                      SearchResult& result)
{
    SearchOptions graphOptions = options;
    graphOptions.stateLimit = std::min(options.stateLimit, graphLimit);
    // Where nothing can reach the edge, cutting off what can't be cleared
    // hides nothing; elsewhere such a position may be the way out.
    PushGraph graph(grid, graphOptions, isWalledIn ? &bound : nullptr);
    graph.explore(start);
    result.statesExplored = graph.size();
    result.complete = graph.complete();
    result.enclosed = graph.enclosed();
    result.solvable = graph.anySolved();
    if (!result.complete) return false;
    graph.measureToSolved();
    // Best first by the fewest pushes left, which the graph now knows.
    const PushesLeft pushesLeft = [&](const std::vector<int>& cells, const Census&, int cell,
                                      bool isSolved) {
        const uint32_t position = graph.find(cells, cell, isSolved);
        return position == UINT32_MAX ? noWay : graph.pushesToSolved(position);
    };
    if (result.solvable && options.shortestSolution) {
        FewestPresses presses(grid, options, pushesLeft, graph.bytes(), graph.size());
        result.solvable = presses.solve(start, result.solution);
        result.statesExplored += presses.positions();
        if (presses.outOfBudget()) result.complete = false;
        result.fewestProved = result.solvable;
    }
    if (options.findDeadEnds && result.complete) {
        result.deadEndStates = graph.deadEnds();
        if (result.deadEndStates > 0) {
            FewestPresses presses(grid, options, pushesLeft, graph.bytes(), graph.size());
            int& depth = result.firstDeadEndDepth;
            depth = presses.firstDeadEnd(start);
            result.statesExplored += presses.positions();
            if (graph.stepOffStartIsDeadEnd() && (depth < 0 || depth > 1)) depth = 1;
            if (presses.outOfBudget()) result.complete = false;
        }
    }
    return true;
}

// A level of at most this many positions is searched through for its
// shortest solution: the fewest pushes from each position, known exactly,
// guide the search for the fewest presses better than the bound can.
constexpr size_t fewPositions = 16384;

}  // namespace

SearchResult solve(const Board& board, int startCol, int startRow, const SearchOptions& options)
{
    SearchResult result;
    if (!board.inside(startCol, startRow)) {
        result.enclosed = false;
        return result;
    }
    const int start = board.index(startCol, startRow);
    // No piece left: cleared already, with nothing to push. (A position in
    // play reaches this right after its last push.)
    if (isSolved(board)) {
        result.solvable = true;
        result.fewestProved = true;
        result.enclosed = startCol > 0 && startRow > 0 && startCol < board.sizeX - 1 &&
                          startRow < board.sizeY - 1;
        return result;
    }
    const Grid grid(board);
    const PushBound bound(grid, options.allowedChoices);
    const bool isWalledIn = walledIn(grid, start);
    if (options.findDeadEnds || (options.exploreAll && !isWalledIn)) {
        if (!searchWholeGraph(grid, bound, isWalledIn, options, SIZE_MAX, start, result) &&
            result.solvable && options.shortestSolution)
            shortestByBound(grid, bound, options, start, 0, result);
        return result;
    }
    if (options.shortestSolution) {
        if (searchWholeGraph(grid, bound, isWalledIn, options, fewPositions, start, result)) {
            result.enclosed = result.enclosed || isWalledIn;
            return result;
        }
        result = SearchResult();
    }
    // Whether it can be solved at all, best first over push positions; only
    // a level that can't be solved is searched through.
    {
        PushGraph graph(grid, options, &bound);
        graph.findSolved(start);
        result.statesExplored = graph.size();
        result.complete = graph.complete();
        result.enclosed = isWalledIn || graph.enclosed();
        result.solvable = graph.anySolved();
    }
    if (result.solvable && options.shortestSolution)
        shortestByBound(grid, bound, options, start, 0, result);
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
