#pragma once

#include <array>

#include "solver/bound/pushBound.h"
#include "solver/model/grid.h"
#include "solver/search/pushGraph.h"
#include "solver/solve.h"

// The orders the search push by push takes turns in: the bound weighed
// thrice plus the pushes made, then the pieces left first with the bound
// weighed once and ten times.
inline constexpr std::array<PushGraph::Order, 3> raceOrders{{{3, false}, {1, true}, {10, true}}};

// The race: any solution, by searches that take turns. First the search that
// takes one piece at a time all the way (oneAtATime.h), which solves most
// open rooms within a few boards, but can't solve a board where pieces must
// make way for each other, nor prove that none can be cleared: where it ends
// without a solution, or has had its turns, it drops out. It runs only where
// walls keep everything off the grid's edge, as it doesn't look for that.
// Then a search best first push by push, in three orders that take turns over
// the positions it stores: by the bound weighed thrice plus the pushes made,
// which finds the way where pieces must wait for each other; and by the
// pieces left first, with the bound weighed once and ten times, which take
// each merge they find and so clear open rooms of many pieces at once. No one
// order finds every board's first solution soon (tuning.h says how long each
// one's turns are). A position one order has expanded, the others pass over,
// so where no solution is found, every position is seen once, which proves
// there is none. The search one piece at a time may use a share of the budget
// while it runs, the search push by push the rest, and all of it once the
// first has dropped out.
void raceForASolution(const Grid& grid, const PushBound& bound, bool isWalledIn,
                      const SearchOptions& options, int start, SearchResult& result);
