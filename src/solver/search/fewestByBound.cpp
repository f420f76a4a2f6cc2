/*
 * Shortens a known solution in rounds of best-first search. Each round builds a new FewestPresses
 * that must beat the length now in `result`, so an improvement narrows the rounds after it. The
 * count of positions runs on from round to round, and the loop ends at a proof, at the state limit
 * or after the last round.
 */
#include "solver/search/fewestByBound.h"

#include <algorithm>

#include "solver/search/fewestPresses.h"
#include "solver/search/heard.h"
#include "solver/search/tidySolution.h"
#include "solver/search/tuning.h"

void fewestByBound(const Grid& grid, const PushBound& bound, const SearchOptions& options,
                   int start, SearchResult& result)
{
    // An equal length is refused too, so the stored solution only ever shrinks.
    const auto take = [&](const std::vector<Step>& solution) {
        std::vector<Step> tidied = tidySolution(grid, start, solution);
        if (tidied.size() >= result.solution.size()) return false;
        result.solution = std::move(tidied);
        return true;
    };
    if (take(result.solution)) announce(options, result);
    const PushesLeft pushesLeft = [&](const std::vector<int>& cells, const Census& census, int,
                                      bool isSolved) { return isSolved ? 0 : bound(cells, census); };
    for (const BoundRound& round : boundRounds) {
        if (result.statesExplored >= options.stateLimit) break;
        SearchOptions roundOptions = options;
        roundOptions.memoryBudget = options.memoryBudget / round.budgetShare;
        // The limit is a running total: with 5000 positions explored, a round of 1000 stops past
        // 6000.
        if (round.positionsAtMost != anyCount)
            roundOptions.stateLimit =
                std::min(options.stateLimit, result.statesExplored + round.positionsAtMost);
        FewestPresses presses(grid, roundOptions, pushesLeft, 0, result.statesExplored);
        presses.weigh(round.weight);
        // Allowed because the guess above ignores the figure's cell.
        presses.guessByBoard();
        presses.mustBeat(static_cast<uint32_t>(result.solution.size()));
        std::vector<Step> shorter;
        const bool found = presses.solve(start, shorter);
        result.statesExplored += presses.positions();
        // Unweighed, the first solution found is a shortest.
        result.fewestProved = !presses.outOfBudget() && (round.weight == 1 || !found);
        if (found && take(shorter) && !result.fewestProved) announce(options, result);
        if (result.fewestProved) break;
    }
    result.complete = result.complete && result.fewestProved;
}


