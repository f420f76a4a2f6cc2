// zenk-solve: proves that ZENK's levels can be solved, and how.

#include <cstdlib>
#include <iostream>
#include <string>

#include "solver/board.h"
#include "solver/levelCheck.h"
#include "rules/pushRule.h"
#include "solver/search.h"
#include "solver/solutionText.h"
#include "solver/verdict.h"

namespace {

const char* const usage =
    "usage: zenk-solve MAPFILE COL ROW\n"
    "       zenk-solve --moves MAPFILE COL ROW\n"
    "       zenk-solve --check DIR\n"
    "       zenk-solve --check MAPFILE COL ROW\n"
    "       zenk-solve --verdict MAPFILE COL ROW\n"
    "\n"
    "Finds a shortest solution of a ZENK level (the fewest arrow presses that\n"
    "the game acts on) with the player starting on column COL, row ROW.\n"
    "\n"
    "  MAPFILE COL ROW  print the solution for a player to follow\n"
    "  --moves          print it as one line: a letter U, D, L or R per step;\n"
    "                   a step that merges two kind-2 pieces is followed by the\n"
    "                   digit 0-3 of the kind to choose, e.g. RRD2LU\n"
    "  --check DIR      check DIR/map_01.dat .. map_15.dat with the game's start\n"
    "                   cells: size, enclosure, start cell, solvable, shortest\n"
    "                   solution, merges by choice needed, dead ends; and the\n"
    "                   rules the set as a whole keeps\n"
    "  --check MAPFILE COL ROW\n"
    "                   the same checks for one level, and the level editor's\n"
    "                   verdict on it\n"
    "  --verdict        the level editor's verdict alone, found as the editor\n"
    "                   finds it (no dead ends, at most a million positions)\n"
    "  --help           this text\n"
    "\n"
    "Exit status: 0 when solved (or every check passes), 1 when there is no\n"
    "solution (or a check fails), 2 for bad arguments or a bad map file.\n";

bool toCoordinate(const std::string& text, int& value)
{
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoi(text);
    return true;
}

// Reads the map and the start cell, or says what is wrong with them.
bool loadLevel(const std::string& path, const std::string& colText, const std::string& rowText,
               Board& board, int& col, int& row)
{
    std::string error;
    if (!readMapFile(path, board, error)) {
        std::cerr << "zenk-solve: " << error << '\n';
        return false;
    }
    if (!toCoordinate(colText, col) || !toCoordinate(rowText, row) || !board.inside(col, row)) {
        std::cerr << "zenk-solve: the start cell " << colText << ", " << rowText
                  << " is not a cell of the " << board.sizeX << " x " << board.sizeY << " grid\n";
        return false;
    }
    return true;
}

int solveLevel(const std::string& path, const std::string& col, const std::string& row,
               bool movesOnly)
{
    Board board;
    int startCol = 0, startRow = 0;
    if (!loadLevel(path, col, row, board, startCol, startRow)) return 2;
    if (stepOutcome(board.at(startCol, startRow)) != StepOutcome::Stand)
        std::cerr << "zenk-solve: note: the start cell holds " << board.at(startCol, startRow)
                  << ", not floor; the player stands on it all the same\n";
    SearchOptions options;
    options.findDeadEnds = !movesOnly;
    const SearchResult result = solve(board, startCol, startRow, options);
    if (!result.solvable) {
        std::cerr << "zenk-solve: " << path << " has no solution from column " << startCol
                  << ", row " << startRow
                  << (result.complete ? "" : " within the positions searched") << '\n';
        return 1;
    }
    if (movesOnly) {
        std::cout << movesLine(result.solution) << '\n';
        return 0;
    }
    const SolutionFigures figures = figuresOf(result.solution);
    std::cout << path << " from column " << startCol << ", row " << startRow << ": solved in "
              << figures.steps << " steps (" << figures.pushes << " pushes, " << figures.choices
              << (figures.choices == 1 ? " merge" : " merges") << " by choice)\n"
              << readableSolution(result.solution) << result.statesExplored
              << " positions explored; ";
    if (!result.complete)
        std::cout << "the search gave up there, so dead ends are not known\n";
    else if (result.deadEndStates > 0)
        std::cout << result.deadEndStates << " of them are dead ends, the nearest "
                  << result.firstDeadEndDepth << " steps from the start\n";
    else
        std::cout << "no dead end: the level can always still be solved\n";
    return 0;
}

// --check and --verdict on one level: the table's row and the verdict, or
// the verdict alone.
int checkOneLevel(const std::string& path, const std::string& col, const std::string& row,
                  bool verdictOnly)
{
    Board board;
    LevelStart start{0, 0};
    if (!loadLevel(path, col, row, board, start.col, start.row)) return 2;
    if (verdictOnly) {
        const LevelReport report = verdictReport(board, start);
        std::cout << verdictText(report) << '\n';
        return report.passes() ? 0 : 1;
    }
    const LevelReport report = checkBoard(board, 0, start);
    const bool ok = printTable(std::cout, {report});
    std::cout << "\nverdict: " << verdictText(report) << '\n';
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        std::cout << usage;
        return 0;
    }
    if (first == "--check" && argc == 3)
        return printCheck(std::cout, checkLevelSet(argv[2])) ? 0 : 1;
    if ((first == "--check" || first == "--verdict") && argc == 5)
        return checkOneLevel(argv[2], argv[3], argv[4], first == "--verdict");
    if (first == "--moves" && argc == 5) return solveLevel(argv[2], argv[3], argv[4], true);
    if (argc == 4 && first.rfind("--", 0) != 0) return solveLevel(argv[1], argv[2], argv[3], false);
    std::cerr << usage;
    return 2;
}
