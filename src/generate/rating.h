#pragma once

#include <cstdint>
#include <vector>

#include "generate/solverFace.h"

// How hard a level is, from what the solver learns of it. Every figure is a
// fact of the level, the same on every machine: the fewest steps are proved,
// and each search is capped in positions, never in time or bytes.

// Whether the pieces must be cleared in a certain order. A unit is two
// pieces of one kind, or one piece where the board has a hole; it is cleared
// alone when the level's other pieces, treated as wall, can all stay put.
enum class OrderNeed {
    Greedy = 0,   // clearing the first unit (in reading order) that can be
                  // cleared alone, again and again, clears the level
    Ordered = 1,  // that fails, but some order of units cleared alone works
    Tangled = 2,  // no order does: a piece must be moved out of another's
                  // way part-way, or units must be interleaved
};

struct Difficulty {
    int steps = 0;         // the fewest, proved
    int pushes = 0;        // in the shortest solution found
    int pieceChanges = 0;  // pushes in it that push another piece than the push before
    int choices = 0;       // merges by choice in it
    int firstPushes = 0;   // pushes the figure can make before any other
    int deadFirstPushes = 0;  // those after which the level can't be cleared
    OrderNeed order = OrderNeed::Greedy;
    int rating = 0;
};

// The caps of one rating: positions per search, and searches of units
// cleared alone (for OrderNeed).
struct RatingLimits {
    uint32_t positionsPerSearch = 4000;
    int unitSearches = 160;
};

// The rating of the figures: see docs/generator.md.
int ratingOf(const Difficulty& difficulty);

// Solves the level and measures it. False when it can't be cleared, or a
// search reached its cap before it knew; `solution` is then empty.
bool rateLevel(const Board& board, LevelStart start, const RatingLimits& limits,
               Difficulty& difficulty, std::vector<Step>& solution);

// The steps of measuring, for a caller that stops early (the generator
// rejects a candidate on the first figure out of its band). Each is false
// where a search reached its cap.
bool solveFewest(const Board& board, LevelStart start, const RatingLimits& limits,
                 Difficulty& difficulty, std::vector<Step>& solution);
bool countDeadFirstPushes(const Board& board, LevelStart start, const RatingLimits& limits,
                          Difficulty& difficulty);
bool measureOrder(const Board& board, LevelStart start, const RatingLimits& limits,
                  Difficulty& difficulty);
