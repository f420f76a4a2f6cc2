/*
 * Checks levels and prints what was found. checkLevel reads a map and hands it to checkBoard,
 * which notes what the board itself shows and then has analyse run the full search and, where its
 * solution merges by choice, further searches with fewer choices allowed. checkLevelSet gathers
 * the reports in level order, and setRules relies on that order, since it knows a level by its
 * place in the list. printCheck prints the table and then the rules, and returns true only when
 * both hold throughout.
 */
#include "solver/verdict/levelCheck.h"

#include <chrono>
#include <cstdio>
#include <iomanip>

#include "levels/mapFile.h"
#include "map/boardSize.h"
#include "rules/cellKind.h"
#include "solver/solve.h"
#include "solver/verdict/solutionText.h"

namespace {

// The size is compared first, and one value out of range is enough to refuse the board.
bool sizeOk(const Board& board)
{
    if (board.sizeX != boardColumns || board.sizeY != boardRows) return false;
    for (int value : board.cells)
        if (value < Piece0 || value > Floor) return false;
    return true;
}

// The search that only asks whether the level can be solved when merges by
// choice may pick only `allowedChoices`, within the full search's budget.
SearchOptions solvableWith(unsigned allowedChoices, const SearchOptions& search)
{
    // Bit k of `allowedChoices` allows kind k, so 0 forbids every merge by choice. The callers
    // read only whether a solution was found and whether the search finished, so dead ends and the
    // shortest solution are left out.
    SearchOptions options;
    options.allowedChoices = allowedChoices;
    options.findDeadEnds = false;
    options.shortestSolution = false;
    options.stateLimit = search.stateLimit;
    options.memoryBudget = search.memoryBudget;
    options.progress = search.progress;
    return options;
}

// Which single kinds solve the level when every merge by choice must pick it;
// "undecided" when a search for one gave up, which says nothing of that kind.
std::string kindsThatWork(const Board& board, LevelStart start, const SearchOptions& search,
                          Solver solver)
{
    std::string kinds;
    for (int kind = 0; kind < pieceKinds; ++kind) {
        const SearchOptions options = solvableWith(1u << kind, search);
        const SearchResult result = solver(board, start.col, start.row, options);
        // A solution counts even where the search did not finish. Without one, an unfinished
        // search makes the whole answer "undecided", and kinds already found are dropped, since a
        // partial list would read as a full one.
        if (!result.solvable && !result.complete) return "undecided";
        if (!result.solvable) continue;
        // Where kinds 0 and 3 work, the text grows from "0" to "0,3". choiceMatters compares this
        // text with "0,1,2,3", so the order and the bare commas matter.
        if (!kinds.empty()) kinds += ',';
        kinds += static_cast<char>('0' + kind);
    }
    return kinds.empty() ? "none" : kinds;
}

void analyse(LevelReport& report, const Board& board, LevelStart start,
             const SearchOptions& search, Solver solver)
{
    const SearchResult full = solver(board, start.col, start.row, search);
    describeResult(report, full);
    // A solution with no merge by choice already proves that none is needed, so the further
    // searches run only when the one found has some.
    if (!full.solvable || report.choices == 0) return;

    const SearchResult without = solver(board, start.col, start.row, solvableWith(0, search));
    // Only a finished search without a solution proves the need. One that gave up leaves this
    // false and kindsThatWork empty.
    report.choiceNeeded = !without.solvable && without.complete;
    if (report.choiceNeeded) report.kindsThatWork = kindsThatWork(board, start, search, solver);
}

}  // namespace

// Overwrites only what a search can tell. The level, the error and the facts from boardFacts stay,
// so it can be called on a report that already holds them.
void describeResult(LevelReport& report, const SearchResult& result)
{
    report.complete = result.complete;
    report.enclosed = result.enclosed;
    report.solvable = result.solvable;
    report.fewestProved = result.fewestProved;
    report.states = result.statesExplored;
    report.deadEndStates = result.deadEndStates;
    report.deadEnd = result.deadEndStates > 0;
    report.firstDeadEndDepth = result.firstDeadEndDepth;
    report.solution = result.solution;
    // The figures are counted from the solution itself; with no steps in it they are all zero.
    const SolutionFigures figures = figuresOf(result.solution);
    report.steps = figures.steps;
    report.pushes = figures.pushes;
    report.choices = figures.choices;
    report.uses = figures.uses;
}

LevelReport boardFacts(const Board& board, int level, LevelStart start)
{
    LevelReport report;
    report.level = level;
    report.sizeOk = sizeOk(board);
    // The cell is looked up only once it is known to be on the board.
    report.startWalkable = board.inside(start.col, start.row) && board.at(start.col, start.row) == Floor;
    for (int value : board.cells)
        if (isPiece(value)) ++report.pieces;
    return report;
}

LevelReport checkLevel(const std::string& path, int level, LevelStart start,
                       const SearchOptions& search)
{
    Board board;
    LevelReport unread;
    unread.level = level;
    // A file that can't be read still yields a report, with its error set: passes() is then false,
    // and the level keeps its place in a set.
    if (!readMapFile(path, board, unread.error)) return unread;
    return checkBoard(board, level, start, search);
}

LevelReport checkBoard(const Board& board, int level, LevelStart start, const SearchOptions& search,
                       Solver solver)
{
    const auto began = std::chrono::steady_clock::now();
    LevelReport report = boardFacts(board, level, start);
    // A wrong size or a start that isn't floor does not stop the search; only a start off the
    // board does. The report then keeps its defaults, so it says unsolvable but also complete.
    if (board.inside(start.col, start.row)) analyse(report, board, start, search, solver);
    // The time covers the searches for the kind to choose as well as the full one.
    report.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    return report;
}

std::vector<LevelReport> checkLevelSet(const std::string& directory, const SearchOptions& search)
{
    std::vector<LevelReport> reports;
    for (int level = 1; level <= levelCount; ++level)
        reports.push_back(checkLevel(directory + "/" + levelFileName(level), level,
                                     levelStart(level), search));
    return reports;
}

std::vector<SetRule> setRules(const std::vector<LevelReport>& reports)
{
    // Level n is reports[n - 1]; a set with a level missing keeps no rule.
    const bool complete = reports.size() == levelCount;
    // These flags are only ever narrowed by "and", so one that starts false for an incomplete set
    // stays false.
    bool allPass = complete, growing = complete, longEnough = complete, deadEnds = complete;
    int choiceLevels = 0;
    for (size_t i = 0; i < reports.size(); ++i) {
        const LevelReport& report = reports[i];
        const size_t level = i + 1;
        allPass = allPass && report.passes();
        // The steps must strictly rise: 12 after 12 breaks the rule. Level 1 has no report before
        // it to compare with.
        if (level > 1) growing = growing && report.steps > reports[i - 1].steps;
        if (level >= 8) longEnough = longEnough && report.steps >= 40;
        if (level >= 6) deadEnds = deadEnds && report.deadEnd;
        if (report.choiceMatters()) ++choiceLevels;
    }
    // `complete` is tested first, which keeps front and back from being called on an empty list.
    // With 9 steps in level 1, the last level needs 36.
    const bool fourfold = complete && reports.back().steps >= 4 * reports.front().steps;
    return {
        {"all fifteen levels pass every check", allPass},
        {"each level's shortest solution is longer than the one before", growing},
        {"level 15 takes at least four times the steps of level 1", fourfold},
        {"levels 8 to 15 take at least 40 steps each", longEnough},
        {"from level 6 on every level has a dead end", deadEnds},
        {"at least three levels need a merge by choice with the right kind", choiceLevels >= 3},
    };
}

namespace {

const char* yesNo(bool value) { return value ? "yes" : "NO"; }

// "optional" means that the solution shown merges by choice but the need for it was not proved,
// which includes a search without choices that gave up.
std::string choiceColumn(const LevelReport& report)
{
    if (!report.solvable || report.choices == 0) return "-";
    if (!report.choiceNeeded) return "optional";
    return "needed: " + report.kindsThatWork;
}

// Level 0 is a single level from a file of any name.
std::string levelColumn(const LevelReport& report)
{
    return report.level > 0 ? std::to_string(report.level) : "-";
}

}  // namespace

// Prints a row for each report even after one has failed; an unreadable level gets a short row
// with its error and makes the result false.
bool printTable(std::ostream& out, const std::vector<LevelReport>& reports)
{
    out << "level  size  enclosed  start  solvable  steps  pushes  choices  uses    "
           "choice needed  dead end    states      ms\n";
    bool ok = true;
    for (const LevelReport& r : reports) {
        if (!r.error.empty()) {
            out << std::setw(5) << levelColumn(r) << "  cannot be read: " << r.error << '\n';
            ok = false;
            continue;
        }
        std::string deadEnd = r.deadEnd ? "yes @" + std::to_string(r.firstDeadEndDepth) : "no";
        // Replaces both answers: an unfinished search can't rule a dead end out.
        if (!r.complete) deadEnd = "gave up";
        // A width lasts for one item only, so it is set before each. The left alignment for `uses`
        // would last, hence the switch back to right; the fixed format and precision stay set on
        // the stream after the call.
        out << std::setw(5) << levelColumn(r) << "  " << std::setw(4) << yesNo(r.sizeOk) << "  "
            << std::setw(8) << yesNo(r.enclosed) << "  " << std::setw(5) << yesNo(r.startWalkable)
            << "  " << std::setw(8) << yesNo(r.solvable) << "  " << std::setw(5) << r.steps << "  "
            << std::setw(6) << r.pushes << "  " << std::setw(7) << r.choices << "  "
            << std::setw(6) << std::left << r.uses << std::right << "  " << std::setw(13)
            << choiceColumn(r) << "  " << std::setw(8) << deadEnd << "  " << std::setw(8)
            << r.states << "  " << std::setw(6) << std::fixed << std::setprecision(0)
            << r.milliseconds << '\n';
        ok = ok && r.passes();
    }
    out << "\nuses: " << usesLegend
        << "\nchoice needed: kinds that solve the level when every merge by choice picks that kind"
           "\ndead end @n: the fewest steps that leave the level unsolvable\n";
    return ok;
}

bool printCheck(std::ostream& out, const std::vector<LevelReport>& reports)
{
    // The table's result is carried into the rules, so a single failing level fails the check even
    // if each rule holds.
    bool ok = printTable(out, reports);
    out << '\n';
    for (const SetRule& rule : setRules(reports)) {
        out << (rule.ok ? "  ok    " : "  FAIL  ") << rule.text << '\n';
        ok = ok && rule.ok;
    }
    return ok;
}
