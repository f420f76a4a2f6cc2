#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "levels/mapFile.h"
#include "levels/levelTable.h"
#include "solver/solve.h"

// Everything --check finds out about one level.
struct LevelReport {
    int level = 0;
    std::string error;            // the file could not be read as a map
    bool sizeOk = false;          // 14 x 10, every value 0 to 7
    bool enclosed = false;        // nothing that moves ever reaches the edge
    bool startWalkable = false;   // the start cell is free floor
    int pieces = 0;               // on the board as loaded
    bool solvable = false;
    bool complete = true;         // false: the search gave up
    // The steps are the fewest there are. False where the search for them
    // gave up after a solution was found: then `solution` is the best known.
    bool fewestProved = false;
    std::vector<Step> solution;   // a shortest one, or the best known
    int steps = 0;                // of `solution`
    int pushes = 0;
    int choices = 0;              // merges by choice in it
    std::string uses;             // outcomes in it (usesLegend)
    bool choiceNeeded = false;    // no solution without a merge by choice
    // With choiceNeeded: the kinds that solve the level when every merge by
    // choice must pick that one kind, e.g. "1" or "0,3"; "none", or
    // "undecided" where a search for one kind gave up.
    std::string kindsThatWork;
    bool deadEnd = false;         // a reachable position that can't be solved
    int firstDeadEndDepth = -1;   // fewest steps to get stuck
    size_t deadEndStates = 0;
    size_t states = 0;            // positions explored, full search
    double milliseconds = 0;

    // The right choice matters: one is needed and not every kind will do.
    bool choiceMatters() const { return choiceNeeded && kindsThatWork != "0,1,2,3"; }
    bool passes() const
    {
        return error.empty() && sizeOk && enclosed && startWalkable && solvable && complete;
    }
};


// The search a check runs: solve, or another that must agree with it.
using Solver = SearchResult (*)(const Board&, int startCol, int startRow, const SearchOptions&);

// The same for a level already read. `search` is for the full search (the
// editor's verdict leaves out the dead ends); the searches for the kind to
// choose keep its budget.
LevelReport checkBoard(const Board& board, int level, LevelStart start,
                       const SearchOptions& search = SearchOptions(), Solver solver = solve);

// What a search found, into the report: solvable, the solution and its
// figures, the dead ends, the positions stored.
void describeResult(LevelReport& report, const SearchResult& result);

// What the board itself shows: its size, its start cell, its pieces.
LevelReport boardFacts(const Board& board, int level, LevelStart start);

LevelReport checkLevel(const std::string& path, int level, LevelStart start,
                       const SearchOptions& search = SearchOptions());

// Checks DIR/map_01.dat to map_15.dat with the level table's start cells.
std::vector<LevelReport> checkLevelSet(const std::string& directory,
                                       const SearchOptions& search = SearchOptions());

// A rule that the set as a whole must keep, and whether it does.
struct SetRule {
    std::string text;
    bool ok;
};

std::vector<SetRule> setRules(const std::vector<LevelReport>& reports);

// Prints the table and the set rules; returns true when everything passes.
bool printCheck(std::ostream& out, const std::vector<LevelReport>& reports);

// The table alone; returns true when every level in it passes.
bool printTable(std::ostream& out, const std::vector<LevelReport>& reports);
