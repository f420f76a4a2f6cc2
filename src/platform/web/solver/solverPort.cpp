// The level solver's side of the page's solver worker (solver-worker.js):
// the editor's verdict, found by src/solver with the game's push rule, as
// lines of JSON: the first solution the moment it is known, then the final
// answer; a position's shortest way on; whether a level is walled in; levels
// as text; and new levels from the generator (src/generate), a tier's from a
// seed or a day's. zenk-solver.js and zenk-solver.wasm are built from it.

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "generate/daily.h"
#include "generate/generate.h"
#include "generate/tiers.h"
#include "levels/levelText.h"
#include "map/boardSize.h"
#include "platform/web/port/outcomeNames.h"
#include "rules/cellKind.h"
#include "solver/model/geometry.h"
#include "solver/model/grid.h"
#include "solver/replay.h"
#include "solver/solve.h"
#include "solver/verdict/solutionText.h"
#include "solver/verdict/verdict.h"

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

const std::string notABoard = notABoardText();

// `cells`: the 140 cell values as digits, row 0 first and column fastest.
bool readBoard(const char* cells, Board& board)
{
    constexpr size_t cellCount = boardColumns * boardRows;
    board.sizeX = boardColumns;
    board.sizeY = boardRows;
    for (const char* cell = cells; *cell; ++cell) {
        if (*cell < '0' + Piece0 || *cell > '0' + Floor || board.cells.size() == cellCount) return false;
        board.cells.push_back(*cell - '0');
    }
    return board.cells.size() == cellCount;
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

// A way's steps as the page plays them (hint.js): each one's letter and, for
// a push, the pushed piece's cell and kind, what becomes of it (by the name
// port/outcomeNames.h gives it), the cell beyond and the kind chosen at a
// merge by choice; played by the solver's own rules from the position the
// way starts at, the figure on (col, row).
std::string wayJson(Board board, int col, int row, const std::vector<Step>& steps)
{
    std::string json;
    if (!board.inside(col, row)) return "[]";
    int player = board.index(col, row);
    const auto cell = [&board](int index) {
        return "[" + std::to_string(index % board.sizeX) + "," + std::to_string(index / board.sizeX) + "]";
    };
    for (Step step : steps) {
        int pushed = -1, beyond = -1;
        const bool near = neighbour(board, player, step.direction, pushed);
        const int kind = near ? board.cells[pushed] : -1;
        if (!playStep(board, player, step)) break;
        json += std::string(json.empty() ? "" : ",") + "{" +
                field("move", movesLine({step}).substr(0, 1), true);
        if (step.push) {
            neighbour(board, pushed, step.direction, beyond);
            json += ",\"push\":{" + field("kind", std::to_string(kind), false) + "," +
                    field("col", std::to_string(pushed % board.sizeX), false) + "," +
                    field("row", std::to_string(pushed / board.sizeX), false) + "," +
                    field("outcome", pushOutcomeName(step.outcome), true) + "," +
                    field("beyond", cell(beyond), false) +
                    (step.choice >= 0 ? "," + field("choice", std::to_string(step.choice), false) : "") + "}";
        }
        json += "}";
    }
    return "[" + json + "]";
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
// still be cleared, and a shortest way to clear it, as its moves line and
// its "way" of steps (wayJson). "complete" is false when the search gave up,
// and then "solvable" says nothing.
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
             field("way", wayJson(board, col, row, result.solution), false) + "," +
             field("states", std::to_string(result.statesExplored), false) + "}";
    return answer.c_str();
}

// The level with the player starting on (col, row), from its walls alone
// (walledIn): whether nothing that moves can ever reach the board's edge.
// No search, so a collection's levels are all checked before the first is
// played, however hard any of them is. {"enclosed"}, or {"error"}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zenkWalledIn(const char* cells, int col, int row)
{
    Board board;
    static std::string answer;
    if (!readBoard(cells, board) || !board.inside(col, row)) {
        answer = "{" + field("error", notABoard + " with its start on it", true) + "}";
        return answer.c_str();
    }
    answer = "{" + field("enclosed", yes(walledIn(Grid(board), board.index(col, row))), false) + "}";
    return answer.c_str();
}

// The bytes of memory the solver's module holds: what its searches have
// grown it to, for the benchmark to hold against the budget.
extern "C" EMSCRIPTEN_KEEPALIVE double zenkMemoryBytes()
{
    return static_cast<double>(__builtin_wasm_memory_size(0)) * 65536.0;
}

// Levels as text (src/levels/levelText.h), for the page: the one reader and
// writer of the format. Both take their input as bytes in the module's
// memory, which a text of many levels needs (the stack that ccall's strings
// go on is small), and a file's bytes, which need not be text at all.

namespace {

std::string jsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (const char character : text) {
        const unsigned char byte = static_cast<unsigned char>(character);
        if (character == '"' || character == '\\') {
            quoted += '\\';
            quoted += character;
        } else if (byte < 0x20) {
            static const char digits[] = "0123456789abcdef";
            quoted += std::string("\\u00") + digits[byte >> 4] + digits[byte & 15];
        } else {
            quoted += character;
        }
    }
    return quoted + "\"";
}

std::string textField(const char* name, const std::string& value) { return field(name, jsonString(value), false); }

std::string cellDigits(const Board& board)
{
    std::string digits;
    for (const int cell : board.cells) digits += static_cast<char>('0' + cell);
    return digits;
}

}  // namespace

// A level or a collection as text: {"title", "levels": [{"title", "author",
// "comment", "cells", "col", "row"}]}, or {"error", "line", "column",
// "expected"} naming where the text goes wrong.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zenkReadLevels(const char* bytes, int length)
{
    static std::string answer;
    LevelCollection collection;
    TextError error;
    if (!readLevelText(std::string(bytes, length > 0 ? length : 0), collection, error)) {
        answer = "{" + textField("error", errorText(error)) + "," +
                 field("line", std::to_string(error.line), false) + "," +
                 field("column", std::to_string(error.column), false) + "," +
                 textField("expected", error.expected) + "}";
        return answer.c_str();
    }
    answer = "{" + textField("title", collection.title) + ",\"levels\":[";
    for (const TextLevel& level : collection.levels)
        answer += std::string(&level == &collection.levels.front() ? "" : ",") + "{" +
                  textField("title", level.title) + "," + textField("author", level.author) + "," +
                  textField("comment", level.comment) + "," + textField("cells", cellDigits(level.board)) +
                  "," + field("col", std::to_string(level.start.col), false) + "," +
                  field("row", std::to_string(level.start.row), false) + "}";
    answer += "]}";
    return answer.c_str();
}

// The text of a collection given as lines: its title, then six lines a
// level (title, author, comment, the 140 cell digits, the start's column and
// row). {"text"}, or {"error"} when a level is not a 14 x 10 board of cells 0
// to 7 with its start on it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zenkWriteLevels(const char* bytes, int length)
{
    static std::string answer;
    std::vector<std::string> lines;
    const std::string input(bytes, length > 0 ? length : 0);
    for (size_t begin = 0; begin <= input.size();) {
        const size_t end = std::min(input.find('\n', begin), input.size());
        lines.push_back(input.substr(begin, end - begin));
        begin = end + 1;
    }
    LevelCollection collection;
    collection.title = lines[0];
    for (size_t first = 1; first + 6 <= lines.size(); first += 6) {
        TextLevel level;
        level.title = lines[first];
        level.author = lines[first + 1];
        level.comment = lines[first + 2];
        level.board.sizeX = boardColumns;
        level.board.sizeY = boardRows;
        for (const char digit : lines[first + 3]) level.board.cells.push_back(digit - '0');
        const auto number = [](const std::string& text) {
            return text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos
                       ? -1 : std::stoi(text);
        };
        level.start = {number(lines[first + 4]), number(lines[first + 5])};
        if (!writableLevel(level)) {
            answer = "{" + textField("error", "level " + std::to_string(collection.levels.size() + 1) +
                                                  " is " + notABoard + " with its start on it") + "}";
            return answer.c_str();
        }
        collection.levels.push_back(level);
    }
    answer = "{" + textField("text", collectionText(collection)) + "}";
    return answer.c_str();
}

// New levels from the generator (src/generate/generate.h, daily.h), for the
// page's puzzles (puzzle-play.js): the same tier and seed make the same
// level here as in zenk-solve --generate. The generator's own cap (its
// limits count boards and positions, never time) ends a seed that makes no
// level; "found" is then false and the page offers the next seed.

namespace {

int levelsMade = 0;  // by this module since it started, for the page to count (solver-worker.js)

// {found, tier, title, seed, boards, made} and, when found, the level as
// {cells, col, row}, its fewest steps (proved), its rating and a shortest
// solution as a moves line. "title" is the tier's, for a title ("Easy").
std::string generatedJson(Tier tier, uint32_t seed, const GeneratedLevel& level)
{
    ++levelsMade;
    std::string json = "{" + field("found", yes(level.found), false) + "," +
                       field("tier", tierName(tier), true) + "," + field("title", tierTitle(tier), true) + "," +
                       field("seed", std::to_string(seed), false) + "," +
                       field("boards", std::to_string(level.candidatesTried), false) + "," +
                       field("made", std::to_string(levelsMade), false);
    if (level.found)
        json += "," + field("cells", cellDigits(level.board), true) + "," +
                field("col", std::to_string(level.start.col), false) + "," +
                field("row", std::to_string(level.start.row), false) + "," +
                field("steps", std::to_string(level.difficulty.steps), false) + "," +
                field("rating", std::to_string(level.difficulty.rating), false) + "," +
                field("moves", movesLine(level.solution), true);
    return json + "}";
}

}  // namespace

// The level of the tier named `tierText` made from the seed `seedText`, as
// generatedJson gives it, or {"error"} naming which of the two is wrong.
// `boards`, when above 0, caps the boards solved below the generator's own
// cap.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zenkGenerate(const char* tierText, const char* seedText, int boards)
{
    static std::string answer;
    Tier tier = Tier::Easy;
    uint32_t seed = 0;
    if (!tierFromName(tierText, tier)) {
        answer = "{" + textField("error", "its tier '" + std::string(tierText) + "' is none of " + tierNameList(" and ")) + "}";
        return answer.c_str();
    }
    if (!seedFromText(seedText, seed)) {
        answer = "{" + textField("error", "its seed '" + std::string(seedText) +
                                              "' is not a number from 0 to 4294967295") + "}";
        return answer.c_str();
    }
    GenerateLimits limits;
    if (boards > 0) limits.candidates = std::min(boards, limits.candidates);
    answer = generatedJson(tier, seed, generateLevel(tier, seed, limits));
    return answer.c_str();
}

// The puzzle of the day `dateText` (YYYY-MM-DD) made as the list's days were
// (daily.h's dailyLevel: the day's tier, the first of its seeds that makes
// one): generatedJson's answer with the seed it took, or {"error"} when the
// text is not a date.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zenkDaily(const char* dateText)
{
    static std::string answer;
    CivilDate date{};
    if (!dateFromText(dateText, date)) {
        answer = "{" + textField("error", "'" + std::string(dateText) + "' is not a date") + "}";
        return answer.c_str();
    }
    uint32_t seed = dailySeed(date);
    const GeneratedLevel level = dailyLevel(date, seed);
    answer = generatedJson(dailyTier(date), seed, level);
    return answer.c_str();
}
