#include "generate/rating.h"

#include <algorithm>
#include <set>

#include "rules/cellKind.h"

namespace {

enum class Clearable { Yes, No, Unknown };

// Every position first, as for the dead ends, which on boards of a few
// thousand positions finds the fewest steps sooner than the search that
// races for a first solution.
SearchOptions cappedOptions(const RatingLimits& limits, bool fewest)
{
    SearchOptions options;
    options.findDeadEnds = true;
    options.shortestSolution = fewest;
    options.stateLimit = limits.positionsPerSearch;
    return options;
}

// Whether the board can be cleared with the figure on `player`; with
// `solution`, how (the fewest steps).
Clearable clearable(const Board& board, int player, const RatingLimits& limits,
                    std::vector<Step>* solution = nullptr)
{
    const SearchResult result = solve(board, player % board.sizeX, player / board.sizeX,
                                      cappedOptions(limits, solution != nullptr));
    if (result.solvable && (!solution || result.fewestProved)) {
        if (solution) *solution = result.solution;
        return Clearable::Yes;
    }
    return result.complete ? Clearable::No : Clearable::Unknown;
}

// The cells the figure can walk to from `player` without pushing.
std::vector<int> walkable(const Board& board, int player)
{
    std::vector<char> seen(board.cells.size(), 0);
    std::vector<int> cells{player};
    seen[player] = 1;
    for (size_t i = 0; i < cells.size(); ++i)
        for (Direction direction : allDirections) {
            int next = 0;
            if (neighbour(board, cells[i], direction, next) && !seen[next] &&
                stepOutcome(board.cells[next]) == StepOutcome::Stand) {
                seen[next] = 1;
                cells.push_back(next);
            }
        }
    std::sort(cells.begin(), cells.end());
    return cells;
}

// A search of one unit: what clears it, if it can be cleared alone, and
// then the board after.
struct Unit {
    int first, second;  // cells; second is -1 for a piece alone
};

std::vector<Unit> unitsOf(const Board& board)
{
    std::vector<int> pieces;
    bool anyHole = false;
    for (int cell = 0; cell < static_cast<int>(board.cells.size()); ++cell) {
        if (isPiece(board.cells[cell])) pieces.push_back(cell);
        anyHole = anyHole || board.cells[cell] == Hole;
    }
    std::vector<Unit> units;
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (size_t j = i + 1; j < pieces.size(); ++j)
            if (board.cells[pieces[i]] == board.cells[pieces[j]]) units.push_back({pieces[i], pieces[j]});
        if (anyHole) units.push_back({pieces[i], -1});
    }
    return units;
}

bool anyPiece(const Board& board)
{
    return std::any_of(board.cells.begin(), board.cells.end(), [](int value) { return isPiece(value); });
}

// Clears `unit` alone on `board` if it can be, moving the figure; the other
// pieces stand as wall while it is searched, so its solution leaves them be.
Clearable clearUnit(Board& board, int& player, const Unit& unit, const RatingLimits& limits,
                    int& searches)
{
    Board alone = board;
    for (int cell = 0; cell < static_cast<int>(alone.cells.size()); ++cell)
        if (isPiece(alone.cells[cell]) && cell != unit.first && cell != unit.second) alone.cells[cell] = Wall;
    ++searches;
    std::vector<Step> steps;
    const Clearable verdict = clearable(alone, player, limits, &steps);
    if (verdict != Clearable::Yes) return verdict;
    for (Step step : steps) playStep(board, player, step);
    return Clearable::Yes;
}

// The first unit in reading order that can be cleared alone, again and
// again, until no piece is left (true) or none can be.
bool greedyClears(Board board, int player, const RatingLimits& limits, int& searches, bool& capped)
{
    while (anyPiece(board)) {
        bool cleared = false;
        for (const Unit& unit : unitsOf(board)) {
            if (searches >= limits.unitSearches) {
                capped = true;
                return false;
            }
            const Clearable verdict = clearUnit(board, player, unit, limits, searches);
            capped = capped || verdict == Clearable::Unknown;
            if (verdict == Clearable::Yes) {
                cleared = true;
                break;
            }
        }
        if (!cleared) return false;
    }
    return true;
}

// Whether some order of units, each cleared alone, clears the board.
// `failed` holds the boards already known not to.
bool someOrderClears(const Board& board, int player, const RatingLimits& limits, int& searches,
                     bool& capped, std::set<std::pair<std::vector<int>, int>>& failed)
{
    if (!anyPiece(board)) return true;
    if (failed.count({board.cells, player})) return false;
    for (const Unit& unit : unitsOf(board)) {
        if (searches >= limits.unitSearches) {
            capped = true;
            return false;
        }
        Board after = board;
        int figure = player;
        const Clearable verdict = clearUnit(after, figure, unit, limits, searches);
        capped = capped || verdict == Clearable::Unknown;
        if (verdict == Clearable::Yes && someOrderClears(after, figure, limits, searches, capped, failed))
            return true;
        if (capped) return false;
    }
    failed.insert({board.cells, player});
    return false;
}

// Pushes, piece changes and merges by choice of a solution played out.
void countPushes(Board board, int player, const std::vector<Step>& solution, Difficulty& difficulty)
{
    // Each piece's number, carried along as it is pushed.
    std::vector<int> pieceNumber(board.cells.size(), -1);
    for (int cell = 0; cell < static_cast<int>(board.cells.size()); ++cell)
        if (isPiece(board.cells[cell])) pieceNumber[cell] = cell;
    int last = -1;
    for (Step step : solution) {
        playStep(board, player, step);
        if (!step.push) continue;
        int beyond = player;
        neighbour(board, player, step.direction, beyond);
        const int number = pieceNumber[player];
        pieceNumber[player] = -1;
        pieceNumber[beyond] = isPiece(board.cells[beyond]) ? number : -1;
        ++difficulty.pushes;
        if (last >= 0 && number != last) ++difficulty.pieceChanges;
        if (step.outcome == PushOutcome::MergeByChoice) ++difficulty.choices;
        last = number;
    }
}

}  // namespace

int ratingOf(const Difficulty& difficulty)
{
    const int deadShare =
        difficulty.firstPushes ? 10 * difficulty.deadFirstPushes / difficulty.firstPushes : 0;
    return difficulty.steps + 2 * difficulty.pieceChanges + 4 * difficulty.choices + deadShare +
           4 * static_cast<int>(difficulty.order);
}

bool solveFewest(const Board& board, LevelStart start, const RatingLimits& limits,
                 Difficulty& difficulty, std::vector<Step>& solution)
{
    solution.clear();
    if (clearable(board, board.index(start.col, start.row), limits, &solution) != Clearable::Yes)
        return false;
    difficulty.steps = static_cast<int>(solution.size());
    difficulty.pushes = difficulty.pieceChanges = difficulty.choices = 0;
    countPushes(board, board.index(start.col, start.row), solution, difficulty);
    return true;
}

bool countDeadFirstPushes(const Board& board, LevelStart start, const RatingLimits& limits,
                          Difficulty& difficulty)
{
    difficulty.firstPushes = difficulty.deadFirstPushes = 0;
    for (int cell : walkable(board, board.index(start.col, start.row)))
        for (Direction direction : allDirections)
            for (int choice = 0; choice < pieceKinds; ++choice) {
                Board after = board;
                int player = cell;
                Step step;
                step.direction = direction;
                step.choice = choice;
                if (!playStep(after, player, step) || !step.push) break;
                ++difficulty.firstPushes;
                const Clearable verdict = clearable(after, player, limits);
                if (verdict == Clearable::Unknown) return false;
                if (verdict == Clearable::No) ++difficulty.deadFirstPushes;
                // Only a merge by choice leads to more than one board.
                if (step.outcome != PushOutcome::MergeByChoice) break;
            }
    return true;
}

bool measureOrder(const Board& board, LevelStart start, const RatingLimits& limits,
                  Difficulty& difficulty)
{
    const int player = board.index(start.col, start.row);
    int searches = 0;
    bool capped = false;
    if (greedyClears(board, player, limits, searches, capped)) {
        difficulty.order = OrderNeed::Greedy;
        return true;
    }
    if (capped) return false;
    std::set<std::pair<std::vector<int>, int>> failed;
    const bool ordered = someOrderClears(board, player, limits, searches, capped, failed);
    if (capped) return false;
    difficulty.order = ordered ? OrderNeed::Ordered : OrderNeed::Tangled;
    return true;
}

bool rateLevel(const Board& board, LevelStart start, const RatingLimits& limits,
               Difficulty& difficulty, std::vector<Step>& solution)
{
    difficulty = Difficulty();
    const bool rated = solveFewest(board, start, limits, difficulty, solution) &&
                       countDeadFirstPushes(board, start, limits, difficulty) &&
                       measureOrder(board, start, limits, difficulty);
    if (!rated) solution.clear();
    difficulty.rating = ratingOf(difficulty);
    return rated;
}
