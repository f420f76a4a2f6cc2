// The level solver's side of the page's solver worker (solver-worker.js):
// the editor's verdict, found by src/solver with the game's push rule, as
// lines of JSON: the first solution the moment it is known, then the final
// answer. zenk-solver.js and zenk-solver.wasm are built from it.

#include <emscripten.h>

#include <string>

#include "solver/levelTable.h"
#include "solver/search.h"
#include "solver/solutionText.h"
#include "solver/verdict.h"

// Now and then during a search: the positions stored so far, for the worker
// to pass on to the page (solver-worker.js's zenkProgress, which keeps to
// about ten a second).
EM_JS(void, zenkSearchProgress, (double positions), {
    if (typeof zenkProgress === "function") zenkProgress(positions);
});

// Once during a verdict, the moment a solution is known and before the
// fewest steps are proved: the answer so far, as zenkVerdict's JSON, for the
// worker to post at once (solver-worker.js's zenkFound).
EM_JS(void, zenkSolutionFound, (const char* answer), {
    if (typeof zenkFound === "function") zenkFound(UTF8ToString(answer));
});

namespace {

// A verdict may run more than one search (the kinds a merge may take are
// searched apart), each counting from nought: the page hears the positions
// of them all, so its count only grows.
size_t positionsBefore = 0;  // in the searches done for this request
size_t positionsNow = 0;     // in the search under way

void progress(size_t positions)
{
    if (positions < positionsNow) positionsBefore += positionsNow;
    positionsNow = positions;
    zenkSearchProgress(static_cast<double>(positionsBefore + positionsNow));
}

void newRequest() { positionsBefore = positionsNow = 0; }

std::string field(const char* name, const std::string& value, bool quoted)
{
    return std::string("\"") + name + "\":" + (quoted ? "\"" + value + "\"" : value);
}

std::string yes(bool value) { return value ? "true" : "false"; }

const char* const notABoard = "not a 14 x 10 board of cells 0 to 7";

// `cells`: the 140 cell values as digits, row 0 first and column fastest.
bool readBoard(const char* cells, Board& board)
{
    board.sizeX = 14;
    board.sizeY = 10;
    for (const char* cell = cells; *cell; ++cell) {
        if (*cell < '0' || *cell > '7' || board.cells.size() == 140) return false;
        board.cells.push_back(*cell - '0');
    }
    return board.cells.size() == 140;
}

// A verdict's report as the worker hands it on: "verdict" is `words`'s,
// "fewest" whether the steps are the fewest (false for a solution found on
// the way, or the best known when the budget ended).
std::string verdictJson(const LevelReport& report, const std::string& words)
{
    return "{" + field("verdict", words, true) + "," +
           field("solvable", yes(report.solvable && !report.solution.empty()), false) + "," +
           field("fewest", yes(report.fewestProved), false) + "," +
           field("enclosed", yes(report.enclosed), false) + "," +
           field("steps", std::to_string(report.steps), false) + "," +
           field("moves", movesLine(report.solution), true) + "," +
           field("positions", std::to_string(report.states), false) + "}";
}

}  // namespace

// The level with the player starting on (col, row), as the editor judges it:
// the final answer, after zenkSolutionFound has told the first solution.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zenkVerdict(const char* cells, int col, int row)
{
    Board board;
    static std::string answer;
    newRequest();
    if (!readBoard(cells, board)) {
        answer = "{" + field("verdict", notABoard, true) + "}";
        return answer.c_str();
    }
    const auto found = [](const LevelReport& report) {
        zenkSolutionFound(verdictJson(report, interimVerdictText(report)).c_str());
    };
    const LevelReport report =
        verdictReport(board, LevelStart{col, row}, progress, verdictMemoryBudget, found);
    answer = verdictJson(report, verdictText(report));
    return answer.c_str();
}

// A position in play, the figure on (col, row) wherever it stands: can it
// still be cleared, and a shortest way to clear it. "complete" is false when
// the search gave up, and then "solvable" says nothing.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zenkFromHere(const char* cells, int col, int row)
{
    Board board;
    static std::string answer;
    newRequest();
    if (!readBoard(cells, board)) {
        answer = "{" + field("error", notABoard, true) + "}";
        return answer.c_str();
    }
    SearchOptions options;
    options.findDeadEnds = false;
    options.memoryBudget = verdictMemoryBudget;
    options.progress = progress;
    const SearchResult result = solve(board, col, row, options);
    answer = "{" + field("solvable", yes(result.solvable), false) + "," +
             field("complete", yes(result.complete || result.solvable), false) + "," +
             field("steps", std::to_string(result.solution.size()), false) + "," +
             field("moves", movesLine(result.solution), true) + "," +
             field("states", std::to_string(result.statesExplored), false) + "}";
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

// The bytes of memory the solver's module holds: what its searches have
// grown it to, for the benchmark to hold against the budget.
extern "C" EMSCRIPTEN_KEEPALIVE double zenkMemoryBytes()
{
    return static_cast<double>(__builtin_wasm_memory_size(0)) * 65536.0;
}
