#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "levels/mapFile.h"
#include "solver/verdict/levelCheck.h"

// The level editor's verdict on a level: the same search, the same words, in
// the page (its solver worker) and in `zenk-solve --check` and `--verdict`.

// The memory a verdict's search may take before it gives up, which
// zenk-solve --verdict keeps too, so that both say the same: the search's
// share of the page's 256 MB. The rest is the solver's code and stack, and
// the slack of memory that grows a fifth at a time.
constexpr size_t verdictMemoryBudget = size_t{192} << 20;

// Hears the first solution found, and each shorter one after it, before the
// fewest steps are proved.
using VerdictFound = std::function<void(const LevelReport&)>;

// The level checked as the editor checks it, within `memoryBudget`: first
// whether it can be solved at all, then the fewest steps. `found`, if given,
// is called the moment a solution is known, and again each time a shorter
// one is while the fewest are not yet proved, with a report that says
// `solvable` and holds that solution (`fewestProved` only where the first
// search proved it too). The report returned is the final one: the fewest
// steps proved, or a solution that may not be the shortest where the budget
// ended the search for it (`fewestProved` false, `complete` false), or no
// solution, or undecided (neither `solvable` nor `complete`). `progress`, if
// given, hears the positions stored so far now and then.
LevelReport verdictReport(const Board& board, LevelStart start,
                          const std::function<void(size_t positions)>& progress = nullptr,
                          size_t memoryBudget = verdictMemoryBudget,
                          const VerdictFound& found = nullptr);

// The final verdict in a player's words, exactly one of:
//   "solvable in N steps", with ", choosing the disc" (or "the disc or the
//     triangle", "any kind", "the gem, then the square") where a merge by
//     choice is needed;
//   "solvable in at most N steps" (and the same choice), where the budget
//     ended the search for fewer;
//   "no solution";
//   "Could not decide within the memory this page may use (3.5 million
//     positions). More walls or fewer pieces decide sooner.";
//   "not enclosed", "no piece", "the start is not on floor", "not a 14 x 10
//     board of cells 0 to 7", or the reason the file could not be read.
std::string verdictText(const LevelReport& report);

// "not a 14 x 10 board of cells 0 to 7", from the board's size and the cell
// kinds: a level that is no board the game shows.
std::string notABoardText();

// What `found` hears, in words: "solvable: a solution in N steps; looking for
// fewer…" (the page adds the positions stored so far).
std::string interimVerdictText(const LevelReport& report);

// The kinds of piece by name: kind 0 is the square, 1 the disc, 2 the gem,
// 3 the triangle.
const char* kindName(int kind);
