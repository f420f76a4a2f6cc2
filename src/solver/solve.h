#pragma once

// The solver's face: what a search is asked (SearchOptions), what it says
// (SearchResult), and the presses of a solution (Step). replay.h plays a
// solution back; everything under this folder is how solve() finds one.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "levels/mapFile.h"
#include "rules/cellKind.h"
#include "rules/pushRule.h"
#include "solver/model/geometry.h"

// One arrow press that the game acts on.
struct Step {
    Direction direction = Direction::Up;
    bool push = false;                       // the step pushed a piece
    PushOutcome outcome = PushOutcome::Slide;  // what became of it, if so
    int choice = -1;                         // the kind picked at a merge by choice
};

// The solver's budget for a search in zenk-solve; the page's is its own
// (verdict.h).
constexpr size_t defaultMemoryBudget = size_t{1024} << 20;

struct SearchResult;

struct SearchOptions {
    // Bit k set: a merge by choice may leave a piece of kind k. Zero forbids
    // merging two kind-2 pieces at all.
    unsigned allowedChoices = (1u << pieceKinds) - 1;  // every kind
    // Go on after the first solution and work out which positions can still
    // be solved. Without it the search stops at the first solution.
    bool findDeadEnds = true;
    // Go on after the first solution without looking for dead ends, so that
    // `enclosed` speaks for every position that can be reached.
    bool exploreAll = false;
    // Work out a shortest solution. Without it a search that only asks
    // whether the level can be solved stops at the first solved position,
    // and `solution` stays empty.
    bool shortestSolution = true;
    // Give up rather than store more than this many positions, or use more
    // than this many bytes for them and the ways between them.
    size_t stateLimit = SIZE_MAX;
    size_t memoryBudget = defaultMemoryBudget;
    // A level of fewer push positions than this is searched through first,
    // so that the fewest pushes from each position, known exactly, guide the
    // search for the fewest presses; larger ones are guided by the bound. At
    // 0 every level is, which the tests use to check the bound.
    size_t wholeGraphBelow = 16384;
    // Called now and then with the number of positions stored so far.
    std::function<void(size_t positions)> progress;
    // Called the moment a first solution is known, and again each time a
    // shorter one is before the fewest are proved, with the result so far:
    // `solvable`, that solution, and whether it is already the shortest.
    std::function<void(const SearchResult&)> found;
};

struct SearchResult {
    bool solvable = false;
    bool complete = true;           // false: gave up at the budget
    std::vector<Step> solution;     // a shortest one, when solvable
    // `solution` is a shortest one. False where only whether the level can be
    // solved was asked, or where the search for the fewest steps gave up
    // after a solution was found: `solution` is then the best known.
    bool fewestProved = false;
    // Positions stored: a position is counted after each push, with every
    // cell the figure can walk to from there as one; and then those the
    // search for the fewest presses stores, each a board and the figure's
    // exact cell after a push.
    size_t statesExplored = 0;
    // No position that can be reached had the player or a piece on the
    // grid's edge, so no step or push ever looked outside the grid. Where
    // the search could not see every position, walls alone must show it.
    bool enclosed = true;
    // Filled in with findDeadEnds: positions that can be reached but no
    // longer solved (a restart aside), and the fewest steps to the first one.
    size_t deadEndStates = 0;
    int firstDeadEndDepth = -1;
};

// Searches from the level as loaded with the player on (startCol, startRow),
// whatever that cell holds. Moves that restart the level (a step into a
// hole, a collision) lead nowhere new and are left out. A position with no
// piece on the visible 14 x 10 board ends the level. A start outside the
// grid gives an unsolvable result. The fewest steps are the fewest arrow
// presses the game acts on.
SearchResult solve(const Board& board, int startCol, int startRow,
                   const SearchOptions& options = SearchOptions());
