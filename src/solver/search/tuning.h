#pragma once

#include <cstddef>
#include <cstdint>

// The numbers the strategies are tuned by, in one place. None of them
// changes an answer; they decide how soon one comes, and how the budget is
// shared. Work is counted, not timed, so that every machine searches alike.

// The race for a first solution (race.h).
// A turn is about the same time for each search, however dear its
// positions: the positions it stores, each weighed as the steps of the
// pairing bound's cover it takes besides (some 700), and the steps of the
// cover it took. About 128 positions expanded on an easy board, which is
// solved within a few hundred; taken an expansion at a time, as one
// expansion of a board of many gems can take most of a turn.
constexpr size_t raceTurn = size_t{1} << 20;
constexpr size_t stepsPerPosition = 700;
// Each order's turn (raceOrders, in race.h) is a turn divided by this. The
// first order finds few first solutions that the others and the search one
// piece at a time don't find sooner, so its turns are an eighth as long
// (which slowed none of the boards measured).
constexpr size_t raceTurnsOf[] = {8, 1, 1};
// The search one piece at a time walks the figure around each piece it
// moves; a cell walked is about a third of a bound's step.
constexpr size_t stepsPerCellWalked = 3;
// Where it solves a board, it does within a few turns; where it can't, it
// may go on much longer, so it drops out after these.
constexpr size_t oneAtATimeTurnsAtMost = 16;
// Its share of the budget while it runs: the budget divided by this.
constexpr size_t oneAtATimeBudgetShare = 4;
// A board where its last move parked a piece waits as if the bound said
// this many pushes more: parking is the way on where taking each piece to
// a partner fails, but taken as soon as any other move it leads the search
// astray (of the weights 0, 2, 4, 8, 16 and 64, this one solved the most
// boards measured, within the fewest cells walked).
constexpr size_t parkedLater = 8;

// The rounds that look for fewer presses guided by the bound
// (fewestByBound.h): the bound weighed `weight` times, within the budget
// divided by `budgetShare` and no more than `positionsAtMost` positions.
struct BoundRound {
    uint32_t weight;
    size_t budgetShare;
    size_t positionsAtMost;
};
constexpr size_t anyCount = SIZE_MAX;
// Thrice soon finds a solution not far from the fewest; twice often finds
// the fewest itself, so that the last round stores no position that can't
// beat them; once proves the fewest, or ends with the budget.
constexpr BoundRound boundRounds[] = {{3, 4, anyCount}, {2, 4, 65536}, {1, 1, anyCount}};
