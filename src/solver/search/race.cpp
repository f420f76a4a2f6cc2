#include "solver/search/race.h"

#include <iterator>
#include <memory>

#include "solver/search/oneAtATime.h"
#include "solver/search/pushGraph.h"
#include "solver/search/tuning.h"

void raceForASolution(const Grid& grid, const PushBound& bound, bool isWalledIn,
                 const SearchOptions& options, int start, SearchResult& result)
{
    static_assert(std::size(raceTurnsOf) == raceOrders.size());
    size_t oneTurns = 0;
    const PairBound& pairs = bound.pairs();
    SearchOptions oneShare = options;
    oneShare.memoryBudget = options.memoryBudget / oneAtATimeBudgetShare;
    oneShare.stateLimit = options.stateLimit / oneAtATimeBudgetShare;
    // It doesn't see whether the figure or a piece reaches the grid's edge,
    // so it runs only where walls alone rule that out.
    std::unique_ptr<OneAtATime> one;
    if (isWalledIn) {
        one = std::make_unique<OneAtATime>(grid, bound, oneShare);
        one->startFinding(start);
    }
    SearchOptions graphShare = options;
    graphShare.progress = nullptr;
    PushGraph graph(grid, graphShare, &bound);
    graph.orderBy({raceOrders.begin(), raceOrders.end()});
    graph.startFinding(start);
    size_t droppedPositions = 0;
    bool ended = false;  // the search push by push found a solution, saw every position or spent the budget
    bool oneSolved = false;
    while (!ended) {
        if (one) {
            const auto spent = [&] { return one->work() * stepsPerCellWalked + pairs.work(); };
            const size_t began = spent();
            bool done = false;
            while (!done && spent() - began < raceTurn) done = one->findMore(1);
            done = done || ++oneTurns == oneAtATimeTurnsAtMost;
            if (one->anySolved()) {
                oneSolved = true;
                break;
            }
            if (done) {
                droppedPositions += one->size();
                one.reset();
            }
        }
        graphShare.memoryBudget = options.memoryBudget - (one ? oneShare.memoryBudget : 0);
        graphShare.stateLimit = options.stateLimit - (one ? oneShare.stateLimit : 0);
        for (size_t i = 0; i < raceOrders.size() && !ended; ++i) {
            const auto spent = [&] { return graph.size() * stepsPerPosition + pairs.work(); };
            const size_t began = spent();
            while (!ended && spent() - began < raceTurn / raceTurnsOf[i]) ended = graph.findMore(1, i);
            if (options.progress && !ended)
                options.progress(droppedPositions + (one ? one->size() : 0) + graph.size());
        }
        // Out of budget while the search one piece at a time still holds a
        // share: that share is the graph's once it drops out.
        if (ended && one && !graph.anySolved() && !graph.complete()) {
            droppedPositions += one->size();
            one.reset();
            ended = false;
        }
    }
    result.statesExplored = droppedPositions + (one ? one->size() : 0) + graph.size();
    result.enclosed = isWalledIn || graph.enclosed();
    result.complete = (ended && graph.complete()) || oneSolved;
    result.solvable = oneSolved || (ended && graph.anySolved());
    if (oneSolved) result.solution = one->solution();
    else if (result.solvable) result.solution = graph.solution();
}

