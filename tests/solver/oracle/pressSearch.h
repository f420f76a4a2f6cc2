#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "levels/mapFile.h"

// The tests' oracle for the solver: a breadth-first search press by press,
// a position being the board and the figure's exact cell after every press.
// It shares no code with the solver: it plays each press by the game's push
// table alone (rules/pushRule.h), stores positions its own way, replays
// solutions by its own play, and forms its own verdict. Slow and plain, so
// that the solver's answers can be checked against it.

// One arrow press: 0 up, 1 down, 2 left, 3 right; and the kind picked where
// it merges two gems.
struct Press {
    int direction = 0;
    int choice = -1;
};

struct OracleOptions {
    unsigned allowedChoices = 0xF;  // bit k: a merge by choice may leave kind k
    bool untilSolved = false;       // stop at the first solved position
    size_t positionLimit = 1000000; // more than this, and it gives up
};

struct OracleAnswer {
    bool finished = true;       // every position it had to see, within the limit
    bool solvable = false;
    std::vector<Press> solution;  // one of the fewest presses
    // No position it saw had the figure or a piece on the grid's edge.
    bool enclosed = true;
    size_t positions = 0;
    // Positions that can be reached but never lead to a cleared board (a
    // restart aside), and the fewest presses to one; with untilSolved, none
    // are counted.
    size_t deadEnds = 0;
    int firstDeadEnd = -1;
};

// From the level as loaded with the figure on (col, row), whatever that
// cell holds.
OracleAnswer searchByPresses(const Board& board, int col, int row,
                             const OracleOptions& options = OracleOptions());

// Plays the presses from the level as loaded with the figure on (col, row):
// true where the game acts on every one, none restarts the level, none
// comes after the visible board is clear, and it is clear at the end.
bool clearsByPresses(const Board& board, int col, int row, const std::vector<Press>& presses);

// The editor's verdict on a level, as the oracle finds it: enclosed, then
// solvable and in how few presses; whether every solution merges two gems,
// and then which kinds, each picked at every such merge, still solve it
// ("0,3", or "none").
struct OracleVerdict {
    bool finished = true;
    bool enclosed = true;
    bool solvable = false;
    int fewest = 0;
    bool choiceNeeded = false;
    std::string kindsThatWork;
};

OracleVerdict verdictByPresses(const Board& board, int col, int row, size_t positionLimit);
