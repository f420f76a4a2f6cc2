// The level solver's side of the page's solver worker (solver-worker.js):
// the editor's verdict, found by tools/solver with the game's push rule, as
// one line of JSON. zenk-solver.js and zenk-solver.wasm are built from it.

#include <emscripten.h>

#include <string>

#include "levelTable.h"
#include "solutionText.h"
#include "verdict.h"

namespace {

std::string field(const char* name, const std::string& value, bool quoted)
{
    return std::string("\"") + name + "\":" + (quoted ? "\"" + value + "\"" : value);
}

std::string yes(bool value) { return value ? "true" : "false"; }

}  // namespace

// `cells`: the 140 cell values as digits, row 0 first and column fastest;
// the player starts on (col, row). The answer's "verdict" is verdictText's.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zenkVerdict(const char* cells, int col, int row)
{
    Board board;
    board.sizeX = 14;
    board.sizeY = 10;
    for (const char* cell = cells; *cell; ++cell) board.cells.push_back(*cell - '0');
    static std::string answer;
    if (board.cells.size() != 140) {
        answer = "{" + field("verdict", "not a 14 x 10 board of cells 0 to 7", true) + "}";
        return answer.c_str();
    }
    const LevelReport report = verdictReport(board, LevelStart{col, row});
    answer = "{" + field("verdict", verdictText(report), true) + "," +
             field("solvable", yes(report.passes()), false) + "," +
             field("enclosed", yes(report.enclosed), false) + "," +
             field("steps", std::to_string(report.steps), false) + "," +
             field("moves", movesLine(report.solution), true) + "," +
             field("states", std::to_string(report.states), false) + "}";
    return answer.c_str();
}

// The start cell of level 1 to 15, from the solver's level table.
extern "C" EMSCRIPTEN_KEEPALIVE int zenkLevelStartCol(int level)
{
    return level >= 1 && level <= levelCount ? levelStarts[level - 1].col : -1;
}

extern "C" EMSCRIPTEN_KEEPALIVE int zenkLevelStartRow(int level)
{
    return level >= 1 && level <= levelCount ? levelStarts[level - 1].row : -1;
}
