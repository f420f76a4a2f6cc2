#include "solver/solve.h"

#include <cstdint>

#include "solver/bound/pushBound.h"
#include "solver/model/grid.h"
#include "solver/replay.h"
#include "solver/search/fewestByBound.h"
#include "solver/search/heard.h"
#include "solver/search/race.h"
#include "solver/search/wholeGraph.h"

namespace {

// No piece left: cleared already, with nothing to push. (A position in play
// reaches this right after its last push.)
SearchResult clearedAlready(const Board& board, int startCol, int startRow,
                            const SearchOptions& options)
{
    SearchResult result;
    result.solvable = true;
    result.fewestProved = true;
    result.enclosed = startCol > 0 && startRow > 0 && startCol < board.sizeX - 1 &&
                      startRow < board.sizeY - 1;
    announce(options, result);
    return result;
}

// Every position must be seen for the dead ends, and for "enclosed" where
// walls alone do not settle it.
bool needsEveryPosition(const SearchOptions& options, bool isWalledIn)
{
    return options.findDeadEnds || (options.exploreAll && !isWalledIn);
}

// The whole graph, cut short by the budget, may still have seen that the
// level can be solved; what it says of the rest stands. Where it saw no
// solution, the race may still find one (an open room has far more
// positions than the graph can hold) or prove there is none.
SearchResult raceWhereGraphGaveUp(const Grid& grid, const PushBound& bound, bool isWalledIn,
                                  const SearchOptions& options, int start,
                                  const SearchResult& graphSaid)
{
    SearchResult result;
    raceForASolution(grid, bound, isWalledIn, options, start, result);
    // Neither saw every position (the race stops at a solution and leaves
    // out what can't be cleared, which may still reach the edge): only walls
    // prove the level enclosed.
    result.enclosed = isWalledIn;
    // The dead ends stay unknown, but "no solution" proved is complete.
    result.complete = !result.solvable && result.complete;
    result.statesExplored += graphSaid.statesExplored;
    announce(options, result);
    return result;
}

// Where the level has fewer push positions than the options' wholeGraphBelow,
// the fewest presses from the whole graph, guided by the exact pushes left,
// into `graph`, after the race's `raced`; false where it has more.
bool fewestFromWholeGraph(const Grid& grid, const PushBound& bound, bool isWalledIn,
                          const SearchOptions& options, int start, const SearchResult& raced,
                          SearchResult& graph)
{
    if (options.wholeGraphBelow == 0) return false;
    // The race's solution was heard already.
    SearchOptions heard = options;
    heard.found = nullptr;
    if (!wholeGraph(grid, bound, isWalledIn, heard, options.wholeGraphBelow, start, graph))
        return false;
    graph.statesExplored += raced.statesExplored;
    // Where the budget ended the search for the fewest presses, the graph's
    // way is its fewest pushes, which may walk further than the race's:
    // the shorter of the two is the way known.
    if (!graph.fewestProved && raced.solution.size() < graph.solution.size()) graph.solution = raced.solution;
    return true;
}

}  // namespace

SearchResult solve(const Board& board, int startCol, int startRow, const SearchOptions& options)
{
    SearchResult result;
    if (!board.inside(startCol, startRow)) {
        result.enclosed = false;
        return result;
    }
    if (isSolved(board)) return clearedAlready(board, startCol, startRow, options);
    const int start = board.index(startCol, startRow);
    const Grid grid(board);
    const PushBound bound(grid, options.allowedChoices);
    const bool isWalledIn = walledIn(grid, start);

    if (needsEveryPosition(options, isWalledIn)) {
        if (wholeGraph(grid, bound, isWalledIn, options, SIZE_MAX, start, result)) return result;
        result = raceWhereGraphGaveUp(grid, bound, isWalledIn, options, start, result);
    } else {
        // First whether the level can be solved at all, heard at once; then
        // the fewest steps.
        raceForASolution(grid, bound, isWalledIn, options, start, result);
        announce(options, result);
        if (!result.solvable || !options.shortestSolution) return result;
        SearchResult graph;
        if (fewestFromWholeGraph(grid, bound, isWalledIn, options, start, result, graph))
            return graph;
    }
    if (result.solvable && options.shortestSolution) fewestByBound(grid, bound, options, start, result);
    return result;
}
