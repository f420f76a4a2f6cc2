// zenk-solve: proves that ZENK's levels can be solved, and how.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "generate/generate.h"
#include "levels/mapFile.h"
#include "rooms/drawingSession.h"
#include "rooms/roomGenerator.h"
#include "solver/verdict/levelCheck.h"
#include "rules/pushRule.h"
#include "solver/solve.h"
#include "solver/verdict/solutionText.h"
#include "solver/verdict/verdict.h"
#include "terminalLines.h"
#include "textLevels.h"

namespace {

// Goes to standard output for --help and to standard error when the arguments fit no mode. A new
// mode needs its entry here as well as its test in main.
const char* const usage =
    "usage: zenk-solve [--memory MB] [--first] MAPFILE COL ROW\n"
    "       zenk-solve [--memory MB] [--first] --moves MAPFILE COL ROW\n"
    "       zenk-solve [--memory MB] --check DIR\n"
    "       zenk-solve [--memory MB] --check MAPFILE COL ROW\n"
    "       zenk-solve [--memory MB] --check LEVELFILE\n"
    "       zenk-solve --text DIR\n"
    "       zenk-solve [--memory MB] --verdict MAPFILE COL ROW\n"
    "       zenk-solve --room WIDTH HEIGHT PIECES SEED MAPFILE\n"
    "       zenk-solve --session SEED\n"
    "       zenk-solve --generate TIER SEED\n"
    "\n"
    "Finds a shortest solution of a ZENK level (the fewest arrow presses that\n"
    "the game acts on) with the player starting on column COL, row ROW.\n"
    "\n"
    "  MAPFILE COL ROW  print the solution for a player to follow\n"
    "  --first          the first solution found, soon, without looking for\n"
    "                   the fewest steps (nor the dead ends)\n"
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
    "  --check LEVELFILE\n"
    "                   the table for every level of a level or collection in\n"
    "                   the text format (docs/levels.md), numbered in order\n"
    "  --text DIR       print DIR/map_01.dat .. map_15.dat with the game's start\n"
    "                   cells as one collection in the text format\n"
    "  --verdict        the level editor's verdict alone, found as the editor\n"
    "                   finds it (no dead ends, within the editor's 192 MB)\n"
    "  --memory MB      the memory a search may take before it gives up: by\n"
    "                   default 1024 MB, and 192 MB for --verdict\n"
    "  --room WIDTH HEIGHT PIECES SEED MAPFILE\n"
    "                   write a 14 x 10 map of wall around a room of WIDTH x\n"
    "                   HEIGHT cells (at most 12 x 8) with PIECES pieces and\n"
    "                   some holes, laid out from the number SEED, to MAPFILE,\n"
    "                   and print its start cell: COL ROW\n"
    "  --session SEED   a drawing session made from the number SEED: the\n"
    "                   editor's new level, then fourteen edits (pieces, mostly\n"
    "                   in pairs, now and then a wall or a hole); prints the\n"
    "                   board after each edit as the editor's level code,\n"
    "                   CELLS@COL,ROW, one a line\n"
    "  --generate TIER SEED\n"
    "                   make a new level of the tier easy, medium or hard from\n"
    "                   the number SEED (0 to 4294967295), its fewest steps\n"
    "                   proved, and print it in the text format with its fewest\n"
    "                   steps and rating; the same tier and seed always give\n"
    "                   the same level\n"
    "  --help           this text\n"
    "\n"
    "Exit status: 0 when solved (or every check passes, or the room is\n"
    "written), 1 when there is no solution (or a check fails, or no level was\n"
    "made from the seed: the next seed may make one), 2 for bad arguments, a\n"
    "bad map file or bad level text.\n";

// A decimal number of at most `digits` digits.
bool toNumber(const std::string& text, int& value, size_t digits = 4)
{
    // The length is checked before the conversion, so std::stoi cannot run out of range: callers
    // allow at most nine digits, and 999999999 fits a 32-bit int. A sign or a space is refused
    // too, so the value is never negative.
    if (text.empty() || text.size() > digits || text.find_first_not_of("0123456789") != std::string::npos)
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
    // The map has to be read first, because the board's size decides which start cells exist. Text
    // that is no number and a cell off the grid share one message, which quotes the arguments as
    // they were typed.
    if (!toNumber(colText, col) || !toNumber(rowText, row) || !board.inside(col, row)) {
        std::cerr << "zenk-solve: the start cell " << colText << ", " << rowText
                  << " is not a cell of the " << board.sizeX << " x " << board.sizeY << " grid\n";
        return false;
    }
    return true;
}

int solveLevel(const std::string& path, const std::string& col, const std::string& row,
               bool movesOnly, bool firstOnly, size_t memoryBudget)
{
    // Returns the exit status: 2 for a level that cannot be loaded, 1 when no solution was found,
    // 0 otherwise, even if the solution may not be the shortest.
    Board board;
    int startCol = 0, startRow = 0;
    if (!loadLevel(path, col, row, board, startCol, startRow)) return 2;
    // Only a remark: the search still runs from this cell, so the exit status goes on telling
    // whether a solution was found.
    if (stepOutcome(board.at(startCol, startRow)) != StepOutcome::Stand)
        std::cerr << "zenk-solve: note: the start cell holds " << board.at(startCol, startRow)
                  << ", not floor; the player stands on it all the same\n";
    SearchOptions options;
    // Dead ends are asked for only when the readable report will print them; --moves has no place
    // for them and --first is meant to end soon.
    options.findDeadEnds = !movesOnly && !firstOnly;
    options.shortestSolution = !firstOnly;
    options.memoryBudget = memoryBudget;
    const SearchResult result = solve(board, startCol, startRow, options);
    // With `complete` false the search stopped early, so a missing solution proves nothing. The
    // message then says so, but the status is 1 in both cases.
    if (!result.solvable) {
        std::cerr << "zenk-solve: " << path << " has no solution from column " << startCol
                  << ", row " << startRow
                  << (result.complete ? "" : " within the positions searched") << '\n';
        return 1;
    }
    // Which answer this is: the fewest steps, or only a way through.
    const char* const notFewest = firstOnly ? "the first solution found, not known to be the shortest"
                                            : "not known to be the shortest: the memory ran out "
                                              "before fewer steps were ruled out";
    // Standard output carries the moves and nothing else, so a script can read it whole; the doubt
    // about the length therefore goes to standard error, unlike in the report below.
    if (movesOnly) {
        std::cout << movesLine(result.solution) << '\n';
        if (!result.fewestProved) std::cerr << "zenk-solve: note: " << notFewest << '\n';
        return 0;
    }
    const SolutionFigures figures = figuresOf(result.solution);
    std::cout << path << " from column " << startCol << ", row " << startRow << ": solved in "
              << figures.steps << " steps (" << figures.pushes << " pushes, " << figures.choices
              << (figures.choices == 1 ? " merge" : " merges") << " by choice)\n";
    if (!result.fewestProved) std::cout << notFewest << '\n';
    std::cout << readableSolution(result.solution) << result.statesExplored << " positions explored; ";
    // The order of these tests matters. With --first no dead ends were looked for, and a search
    // that gave up has not seen every position, so in either case a count of zero must not reach
    // the last branch, which claims that there are none.
    if (firstOnly)
        std::cout << "dead ends are not looked for\n";
    else if (!result.complete)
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
                  bool verdictOnly, size_t memoryBudget)
{
    Board board;
    LevelStart start{0, 0};
    if (!loadLevel(path, col, row, board, start.col, start.row)) return 2;
    // The verdict alone skips the table's search altogether; here the caller's memory budget
    // applies and the status follows the report.
    if (verdictOnly) {
        const LevelReport report = verdictReport(board, start, nullptr, memoryBudget);
        std::cout << verdictText(report) << '\n';
        return report.passes() ? 0 : 1;
    }
    SearchOptions options;
    options.memoryBudget = memoryBudget;
    // A single map has no place in a numbered set, so it gets the number 0, where the levels of a
    // text file count from 1.
    const LevelReport report = checkBoard(board, 0, start, options);
    const bool ok = printTable(std::cout, {report});
    // Found as the editor finds it, which needs less than the table's search
    // of every position and so may say more where that gave up.
    std::cout << "\nverdict: " << verdictText(verdictReport(board, start)) << '\n';
    // The status follows the table alone; the verdict above is printed for the reader and does not
    // change it. That verdict also runs on verdictReport's own defaults, so --memory affects only
    // the table's search.
    return ok ? 0 : 1;
}

// --room: the map to a file, its start cell to standard output.
int writeRoom(char** arguments)
{
    // Expects five arguments, WIDTH HEIGHT PIECES SEED MAPFILE, which main ensures by its argument
    // count before calling.
    int width = 0, height = 0, pieces = 0, seed = 0;
    // The digit limits only keep the numbers small enough to convert; whether the room fits the
    // board is decided by generateRoom, which gives its own reason.
    if (!toNumber(arguments[0], width, 2) || !toNumber(arguments[1], height, 2) ||
        !toNumber(arguments[2], pieces, 3) || !toNumber(arguments[3], seed, 9)) {
        std::cerr << "zenk-solve: --room takes four whole numbers: WIDTH HEIGHT PIECES SEED\n";
        return 2;
    }
    GeneratedRoom room;
    std::string error;
    if (!generateRoom(width, height, pieces, static_cast<uint32_t>(seed), room, error)) {
        std::cerr << "zenk-solve: " << error << '\n';
        return 2;
    }
    std::ofstream out(arguments[4]);
    out << mapText(room.board);
    out.close();
    // Tested after close(), because buffered output may not be written until then and a failure
    // there sets the stream's fail bit. This one test thus covers a file that would not open, a
    // failed write and a failed flush.
    if (!out) {
        std::cerr << "zenk-solve: cannot write " << arguments[4] << '\n';
        return 2;
    }
    // Printed last, so a start cell on standard output means that the map file was written.
    std::cout << room.start.col << ' ' << room.start.row << '\n';
    return 0;
}

// --session: the boards of a drawing session, one level code a line.
int printSession(const std::string& seedText)
{
    int seed = 0;
    if (!toNumber(seedText, seed, 9)) {
        std::cerr << "zenk-solve: --session takes a whole number: SEED\n";
        return 2;
    }
    // Relies on the default number of edits. The returned vector lives until the loop ends, so the
    // references into it stay valid.
    for (const GeneratedRoom& level : drawingSession(static_cast<uint32_t>(seed)))
        std::cout << levelCode(level.board, level.start) << '\n';
    return 0;
}

// --generate: the level in the text format, or why there is none.
int printGenerated(const std::string& tierText, const std::string& seedText)
{
    Tier tier = Tier::Easy;
    if (!tierFromName(tierText, tier)) {
        std::cerr << "zenk-solve: --generate takes the tier " << tierNameList(" or ") << ", not '" << tierText
                  << "'\n";
        return 2;
    }
    uint32_t seed = 0;
    // toNumber would not do here: the largest seed, 4294967295, has ten digits and is too big for
    // a 32-bit int.
    if (!seedFromText(seedText, seed)) {
        std::cerr << "zenk-solve: --generate takes a seed from 0 to 4294967295, not '" << seedText << "'\n";
        return 2;
    }
    const GeneratedLevel level = generateLevel(tier, seed);
    if (!level.found) {
        std::cerr << "zenk-solve: no " << tierName(tier) << " level came of seed " << seed << " within "
                  << level.candidatesTried << " boards; seed " << seed + 1ull << " may make one\n";
        return 1;
    }
    // The steps and the rating travel in the level's comment field, so they are part of the level
    // text itself and not an extra line printed around it.
    TextLevel text;
    text.title = std::string(tierTitle(tier)) + " puzzle " + std::to_string(seed);
    text.comment = "Fewest steps " + std::to_string(level.difficulty.steps) + ", rating " +
                   std::to_string(level.difficulty.rating);
    text.board = level.board;
    text.start = level.start;
    std::cout << levelText(text);
    return 0;
}

}  // namespace

// Strips the leading options, then picks a mode by its first word and the exact number of
// arguments; what fits no mode ends in the usage text and status 2. Leave by return, not by
// exit(): the two TerminalLines are locals, and their destructors hand on an unfinished last line
// and give the streams back.
int main(int argc, char** argv)
{
    // Whatever a file holds, it reaches the terminal escaped.
    TerminalLines outLines(std::cout), errorLines(std::cerr);
    // --memory MB comes first, before what it applies to; then --first.
    size_t memoryBudget = 0;
    if (argc > 2 && std::string(argv[1]) == "--memory") {
        int megabytes = 0;
        // Zero is refused because a `memoryBudget` of 0 means further down that the option was not
        // given.
        if (!toNumber(argv[2], megabytes, 6) || megabytes == 0) {
            std::cerr << "zenk-solve: --memory takes a number of megabytes, 1 or more\n";
            return 2;
        }
        // Widened before the shift: 2048 MB is 2147483648 bytes, one more than a 32-bit int can
        // hold.
        memoryBudget = static_cast<size_t>(megabytes) << 20;
        // Steps over the option, so the tests below count as if it had not been typed: "--memory
        // 512 --check DIR" goes from argc 5 to 3, with "--check" in argv[1].
        argc -= 2;
        argv += 2;
    }
    // Looked for only once, after --memory. Typed the other way round, "--memory" is left as the
    // first word, matches no mode and ends in the --first message below.
    const bool firstOnly = argc > 1 && std::string(argv[1]) == "--first";
    if (firstOnly) {
        --argc;
        ++argv;
    }
    const std::string first = argc > 1 ? argv[1] : "";
    // Both values are kept: `budget` serves the searches with the common default, while
    // `memoryBudget` still tells whether the option was given, for --verdict with its own default
    // and for the modes that refuse it.
    const size_t budget = memoryBudget ? memoryBudget : defaultMemoryBudget;
    if (first == "--help" || first == "-h") {
        std::cout << usage;
        return 0;
    }
    std::error_code noDirectory;
    // Has to precede the directory form of --check, which takes whatever is left with three
    // arguments. The error_code overload does not throw, and a path that does not exist counts as
    // no directory, so checkLevelTextFile reports it as unreadable.
    if (first == "--check" && argc == 3 && !std::filesystem::is_directory(argv[2], noDirectory))
        return checkLevelTextFile(argv[2], budget);
    // This mode runs no search, so --memory in front of it is refused: the test fails and the
    // usage text follows. --room, --session and --generate do the same.
    if (first == "--text" && argc == 3 && !memoryBudget) return printLevelSetText(argv[2]);
    if (first == "--check" && argc == 3) {
        SearchOptions options;
        options.memoryBudget = budget;
        return printCheck(std::cout, checkLevelSet(argv[2], options)) ? 0 : 1;
    }
    if (first == "--check" && argc == 5) return checkOneLevel(argv[2], argv[3], argv[4], false, budget);
    if (first == "--verdict" && argc == 5)
        return checkOneLevel(argv[2], argv[3], argv[4], true,
                             memoryBudget ? memoryBudget : verdictMemoryBudget);
    if (first == "--moves" && argc == 5)
        return solveLevel(argv[2], argv[3], argv[4], true, firstOnly, budget);
    if (first == "--room" && argc == 7 && !memoryBudget) return writeRoom(argv + 2);
    if (first == "--session" && argc == 3 && !memoryBudget) return printSession(argv[2]);
    if (first == "--generate" && argc == 4 && !memoryBudget) return printGenerated(argv[2], argv[3]);
    // Searching backwards from position 0 tests only the start of the word. Without it, "--memory
    // 64 --generate easy 5", refused above, would be taken for a map file named "--generate".
    if (argc == 4 && first.rfind("--", 0) != 0)
        return solveLevel(argv[1], argv[2], argv[3], false, firstOnly, budget);
    if (firstOnly) {
        std::cerr << "zenk-solve: --first goes with MAPFILE COL ROW or --moves\n" << usage;
        return 2;
    }
    std::cerr << usage;
    return 2;
}
