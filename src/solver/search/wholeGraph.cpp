#include "solver/search/wholeGraph.h"

#include <algorithm>

#include "solver/model/noWay.h"
#include "solver/search/fewestPresses.h"
#include "solver/search/heard.h"
#include "solver/search/pushGraph.h"

bool wholeGraph(const Grid& grid, const PushBound& bound, bool isWalledIn,
                const SearchOptions& options, size_t graphLimit, int start, SearchResult& result)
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
    const PushesLeft pushesLeft = [&](const std::vector<int>& cells, const Census&, int cell,
                                      bool isSolved) {
        const uint32_t position = graph.find(cells, cell, isSolved);
        return position == noWay ? noWay : graph.pushesToSolved(position);
    };
    // The fewest pushes are a solution already, heard before the fewest
    // presses are worked out.
    if (result.solvable) {
        result.solution = graph.fewestPushes();
        announce(options, result);
    }
    if (result.solvable && options.shortestSolution) {
        FewestPresses presses(grid, options, pushesLeft, graph.bytes(), graph.size());
        // Where the budget ends the search for the shortest, the fewest
        // pushes stay the way known.
        std::vector<Step> shortest;
        result.fewestProved = presses.solve(start, shortest);
        result.statesExplored += presses.positions();
        if (result.fewestProved) result.solution = shortest;
        else result.complete = false;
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
    result.enclosed = result.enclosed || isWalledIn;
    return true;
}
