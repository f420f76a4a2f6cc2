// Arbitrary bytes as a level link's board and start, into the level editor's
// verdict as the page's solver port asks for it (verdictReport, with its
// progress and its first solution heard; src/platform/web/solver/
// solverPort.cpp), within a small memory budget. Whatever the board, its
// values 0 to 7 or far beyond, and wherever the start:
// - the verdict is one of the texts verdict.h names, and what the board
//   shows (a value beyond 7, no piece, the start not on floor) is the
//   verdict, in that order;
// - every solution heard, first or final, is a moves line that, played back
//   on the board from the start by the game's rules, clears it, and the
//   final one is no longer than the first;
// - where the fewest steps are claimed, no solution heard was shorter.
//
// Input: byte 0 the start's column, byte 1 its row: (b & 15) - 1, so '@' is
// -1, 'A' 0 and 'O' 14, or with b from 0xF0 up a number far off the board.
// Then the 140 cells, row 0 first and column fastest: b & 7, so the digits
// '0' to '7' stand for themselves as in a link, or with b from 0xF0 up a
// value beyond the kinds of cell (beyondValues below). Cells not given are
// wall. Then the memory budget: 2, 3 or 4 MB by b % 3, small enough that a
// board of many pieces gives up in a moment, and the searches give up at
// each of their stages somewhere within that range.

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "map/boardSize.h"
#include "rules/cellKind.h"
#include "solver/replay.h"
#include "solver/verdict/solutionText.h"
#include "solver/verdict/verdict.h"

namespace {

const int farStarts[16] = {INT_MIN, -1000000, -1000, -129, -15, -11, -2, 15, 16, 100, 127, 128, 1000, 65536, 1 << 30, INT_MAX};
const int beyondValues[16] = {8, 9, 15, 16, 31, 32, 100, 255, 256, 65536, INT_MAX, -1, -2, -8, -256, INT_MIN};

int startNumber(std::uint8_t b) { return b < 0xF0 ? (b & 15) - 1 : farStarts[b - 0xF0]; }
int cellValue(std::uint8_t b) { return b < 0xF0 ? b & 7 : beyondValues[b - 0xF0]; }
size_t budget(std::uint8_t b) { return size_t{2 + b % 3u} << 20; }

Board board;
LevelStart start{0, 0};

[[noreturn]] void broken(const char* what, const std::string& detail)
{
    std::string cells;
    for (const int cell : board.cells) cells += std::to_string(cell) + ' ';
    std::fprintf(stderr, "broken: %s: %s\n  start %d, %d; cells %s\n", what, detail.c_str(), start.col, start.row,
                 cells.c_str());
    std::abort();
}

void check(bool holds, const char* what, const std::string& detail = "")
{
    if (!holds) broken(what, detail);
}

const std::regex& knownVerdict()
{
    static const std::regex texts(
        "solvable in (at most )?[0-9]+ steps"
        "(, choosing (any kind|the (square|disc|gem|triangle)((, | or |, then )the (square|disc|gem|triangle))*))?"
        "|no solution"
        "|Could not decide within the memory this page may use \\(([0-9]{1,3}(,[0-9]{3})*|[0-9]+\\.[0-9] million)"
        " positions\\)\\. More walls or fewer pieces decide sooner\\."
        "|not enclosed|no piece|the start is not on floor|not a 14 x 10 board of cells 0 to 7");
    return texts;
}

// What the board itself shows, in the order the verdict names it; empty
// where only the search can tell.
std::string boardVerdict()
{
    int pieces = 0;
    for (const int cell : board.cells) {
        if (cell < Piece0 || cell > Floor) return "not a 14 x 10 board of cells 0 to 7";
        pieces += cell >= Piece0 && cell <= Piece3;
    }
    if (pieces == 0) return "no piece";
    const bool onBoard = start.col >= 0 && start.col < boardColumns && start.row >= 0 && start.row < boardRows;
    if (!onBoard || board.cells[start.col + start.row * boardColumns] != Floor) return "the start is not on floor";
    return "";
}

// The solution as the page gets it, a moves line, played from the start.
void checkClears(const LevelReport& report, const char* which)
{
    const std::string moves = movesLine(report.solution);
    std::vector<Step> steps;
    check(parseMovesLine(moves, steps), "a moves line that does not read back", moves);
    Board position = board;
    int col = start.col, row = start.row;
    check(replay(position, col, row, steps), which, "the game stops it: " + moves);
    check(isSolved(position), which, "the board is not cleared after " + moves);
    check(report.steps == static_cast<int>(steps.size()), "steps counted otherwise than the moves", moves);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto byte = [&](std::size_t at) { return at < size ? data[at] : std::uint8_t{'0' + Wall}; };
    start = {startNumber(byte(0)), startNumber(byte(1))};
    board.sizeX = boardColumns;
    board.sizeY = boardRows;
    board.cells.assign(boardColumns * boardRows, Wall);
    for (int k = 0; k < boardColumns * boardRows; ++k) board.cells[k] = cellValue(byte(2 + k));

    std::vector<int> heard;  // the steps of each solution heard on the way
    const auto found = [&](const LevelReport& interim) {
        check(interim.solvable && interim.enclosed, "a solution heard of a level not solvable");
        checkClears(interim, "a solution heard that does not clear the board");
        static const std::regex interimText("solvable: a solution in [0-9]+ steps; looking for fewer\u2026");
        check(std::regex_match(interimVerdictText(interim), interimText), "an unknown interim verdict",
              interimVerdictText(interim));
        heard.push_back(interim.steps);
    };
    const auto progress = [](size_t) {};  // heard, as the page hears it, and let go
    const LevelReport report = verdictReport(board, start, progress, budget(byte(2 + 140)), found);
    const std::string verdict = verdictText(report);

    check(std::regex_match(verdict, knownVerdict()), "an unknown verdict", verdict);
    const std::string shown = boardVerdict();
    if (!shown.empty()) check(verdict == shown, "the board shows another verdict", verdict + " against " + shown);
    check(heard.empty() || shown.empty(), "a solution heard of a board the verdict turns down", verdict);
    if (verdict.rfind("solvable", 0) == 0) {
        checkClears(report, "the final solution does not clear the board");
        check(heard.empty() || report.steps <= heard.front(), "the final solution is longer than the first", verdict);
    }
    if (report.fewestProved)
        for (const int steps : heard) check(steps >= report.steps, "a solution heard shorter than the fewest", verdict);
    return 0;
}
