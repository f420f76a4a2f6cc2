#include "solver/solve.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "rules/cellKind.h"
#include "solver/search/fewestPresses.h"
#include "solver/search/oneAtATime.h"
#include "solver/model/grid.h"
#include "solver/bound/pushBound.h"
#include "solver/model/press.h"
#include "solver/search/pushGraph.h"
#include "solver/search/tidySolution.h"

namespace {

// The strategies solve() picks among. Each fills in `result`.

// The moment a first solution is known, and each shorter one after it.
void announce(const SearchOptions& options, const SearchResult& result)
{
    if (options.found && result.solvable) options.found(result);
}

// Every push position, with the pushes between them, when fewer than
// `graphLimit`: for the dead ends, for "enclosed" where walls alone do not
// settle it, and for the fewest presses guided by the fewest pushes from
// each position, known exactly. False when the budget or the limit cut the
// graph short; `result` then says what was found before.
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
        return position == UINT32_MAX ? noWay : graph.pushesToSolved(position);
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
    return true;
}

// Any solution, by searches that take turns. First the search that takes one
// piece at a time all the way (oneAtATime.h), which solves most open rooms
// within a few boards, but can't solve a board where pieces must make way
// for each other, nor prove that none can be cleared: where it ends without
// a solution, or has had its turns, it drops out. It runs only where walls
// keep everything off the grid's edge, as it doesn't look for that. Then a
// search best first push by push, in three orders that take turns over the
// positions it stores: by the bound weighed thrice plus the pushes made,
// which finds the way where pieces must wait for each other; and by the
// pieces left first, with the bound weighed once and ten times, which take
// each merge they find and so clear open rooms of many pieces at once. No
// one order finds every board's first solution soon. The first finds few
// that the others and the search one piece at a time don't find sooner, so
// its turns are an eighth as long (which slowed none of the boards measured;
// see the README). A position one order has expanded, the others pass over,
// so where no solution is found, every position is seen once, which proves
// there is none. The search one piece at a time may use a quarter of the
// budget while it runs, the search push by push the rest, and all of it
// once the first has dropped out.
void anySolution(const Grid& grid, const PushBound& bound, bool isWalledIn,
                 const SearchOptions& options, int start, SearchResult& result)
{
    // Each order's turn is a turn (below) divided by this.
    static constexpr size_t turnsOf[] = {8, 1, 1};
    static_assert(std::size(turnsOf) == raceOrders.size());
    // A turn is about the same time for each search, however dear its
    // positions: the positions it stores, each weighed as the steps of the
    // pairing bound's cover it takes besides (some 700), and the steps of
    // the cover it took. Counted, not timed, so that every machine races
    // alike. About 128 positions expanded on an easy board, which is solved
    // within a few hundred; taken an expansion at a time, as one expansion
    // of a board of many gems can take most of a turn.
    static constexpr size_t stepsPerPosition = 700;
    static constexpr size_t turn = size_t{1} << 20;
    // The search one piece at a time walks the figure around each piece it
    // moves; a cell walked is about a third of a bound's step.
    static constexpr size_t stepsPerCellWalked = 3;
    // Where it solves a board, it does within a few turns; where it can't,
    // it may go on much longer, so it drops out after these.
    static constexpr size_t oneTurnsAtMost = 16;
    size_t oneTurns = 0;
    const PairBound& pairs = bound.pairs();
    SearchOptions oneShare = options;
    oneShare.memoryBudget = options.memoryBudget / 4;
    oneShare.stateLimit = options.stateLimit / 4;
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
            while (!done && spent() - began < turn) done = one->findMore(1);
            done = done || ++oneTurns == oneTurnsAtMost;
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
            while (!ended && spent() - began < turn / turnsOf[i]) ended = graph.findMore(1, i);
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

// Shorter solutions in turn, each heard the moment it is known. First the
// solution known with its pushes in a better order (tidySolution), as each
// solution found after it is too. Then searches that each look only for
// fewer presses than the best known: best first with the bound weighed
// thrice, within a quarter of the budget, which soon finds one not far from
// the fewest; then twice, within 65,536 positions, which often finds
// the fewest itself, so that the last round stores no position that can't
// beat them; then with the bound as it is, which proves the fewest, or ends
// with the budget. A round of any weight that sees every position that could
// beat the best known, and finds none, has proved it the fewest too.
void fewestByBound(const Grid& grid, const PushBound& bound, const SearchOptions& options,
                   int start, SearchResult& result)
{
    const auto take = [&](const std::vector<Step>& solution) {
        std::vector<Step> tidied = tidySolution(grid, start, solution);
        if (tidied.size() >= result.solution.size()) return false;
        result.solution = std::move(tidied);
        return true;
    };
    if (take(result.solution)) announce(options, result);
    const PushesLeft pushesLeft = [&](const std::vector<int>& cells, const Census& census, int,
                                      bool isSolved) { return isSolved ? 0 : bound(cells, census); };
    static constexpr size_t anyCount = SIZE_MAX;
    static constexpr struct {
        uint32_t weight;
        size_t budgetShare;  // the budget divided by this
        size_t positionsAtMost;
    } rounds[] = {{3, 4, anyCount}, {2, 4, 65536}, {1, 1, anyCount}};
    for (const auto& round : rounds) {
        if (result.statesExplored >= options.stateLimit) break;
        SearchOptions roundOptions = options;
        roundOptions.memoryBudget = options.memoryBudget / round.budgetShare;
        if (round.positionsAtMost != anyCount)
            roundOptions.stateLimit =
                std::min(options.stateLimit, result.statesExplored + round.positionsAtMost);
        FewestPresses presses(grid, roundOptions, pushesLeft, 0, result.statesExplored);
        presses.weigh(round.weight);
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
        announce(options, result);
        return result;
    }
    const Grid grid(board);
    const PushBound bound(grid, options.allowedChoices);
    const bool isWalledIn = walledIn(grid, start);
    const bool everyPosition = options.findDeadEnds || (options.exploreAll && !isWalledIn);
    if (everyPosition) {
        if (wholeGraph(grid, bound, isWalledIn, options, SIZE_MAX, start, result)) {
            result.enclosed = result.enclosed || isWalledIn;
            return result;
        }
        // Cut short by the budget, the graph may still have seen that the
        // level can be solved; what it says of the rest stands. Where it saw
        // no solution, the race for one may still find it (an open room has
        // far more positions than the graph can hold) or prove there is none.
        const SearchResult graphSaid = result;
        result = SearchResult();
        anySolution(grid, bound, isWalledIn, options, start, result);
        result.enclosed = graphSaid.enclosed && result.enclosed;
        // The dead ends stay unknown, but "no solution" proved is complete.
        result.complete = !result.solvable && result.complete;
        result.statesExplored += graphSaid.statesExplored;
        announce(options, result);
        if (result.solvable && options.shortestSolution) fewestByBound(grid, bound, options, start, result);
        return result;
    }
    // First whether the level can be solved at all, heard at once; then the
    // fewest steps: from every position and the exact pushes left where
    // there are few positions, else guided by the bound.
    anySolution(grid, bound, isWalledIn, options, start, result);
    announce(options, result);
    if (!result.solvable || !options.shortestSolution) return result;
    SearchOptions heard = options;
    heard.found = nullptr;
    SearchResult graph;
    if (options.wholeGraphBelow > 0 &&
        wholeGraph(grid, bound, isWalledIn, heard, options.wholeGraphBelow, start, graph)) {
        graph.enclosed = graph.enclosed || isWalledIn;
        graph.statesExplored += result.statesExplored;
        return graph;
    }
    fewestByBound(grid, bound, options, start, result);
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
