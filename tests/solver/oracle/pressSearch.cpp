/*
 * Explores a level press by press, breadth first, and tells from the positions found whether it
 * can be cleared, by which presses, and how many positions are dead ends. Positions are numbered
 * in the order they are found; that number indexes the search's parallel vectors, and play makes
 * each next position from a decoded one. The same play replays a given list of presses without a
 * search. The verdict rests on one full search and, where the level is solvable, on further ones
 * that limit the kinds a merge by choice may leave.
 */
#include "oracle/pressSearch.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "map/boardSize.h"
#include "rules/cellKind.h"
#include "rules/pushRule.h"

namespace {

constexpr uint32_t none = UINT32_MAX;
constexpr int colStep[] = {0, 0, -1, 1};
constexpr int rowStep[] = {-1, 1, 0, 0};

// What the game makes of one press.
enum class Played {
    ignored,   // a wall, a blocked push, the grid's edge: nothing happens
    restarts,  // a hole, a collision: the level starts over
    choosing,  // a merge by choice, and no kind given: nothing done yet
    acts,
};

// The cell a step from `cell` in `direction`, or -1 off the grid, which
// counts as wall.
int stepFrom(const Board& board, int cell, int direction)
{
    // Column and row are stepped apart so that a step can't wrap into another row: on a board 6
    // wide, left from cell 6 gives column -1, not cell 5.
    const int col = cell % board.sizeX + colStep[direction];
    const int row = cell / board.sizeX + rowStep[direction];
    return board.inside(col, row) ? board.index(col, row) : -1;
}

// One press on `cells` with the figure on `player`, by the game's tables:
// the step first, then the push of whatever piece it steps onto.
Played play(const Board& board, std::vector<int>& cells, int& player, const Press& press)
{
    const int to = stepFrom(board, player, press.direction);
    if (to < 0) return Played::ignored;
    const int value = cells[to];
    switch (stepOutcome(value)) {
    case StepOutcome::Blocked: return Played::ignored;
    case StepOutcome::Restart: return Played::restarts;
    case StepOutcome::Stand: player = to; return Played::acts;
    case StepOutcome::Push: break;
    }
    const int beyond = stepFrom(board, to, press.direction);
    if (beyond < 0) return Played::ignored;
    const PushOutcome outcome = pushOutcome(value, cells[beyond]);
    if (outcome == PushOutcome::Blocked) return Played::ignored;
    if (outcome == PushOutcome::Collide) return Played::restarts;
    int left = beyondAfter(outcome, value);
    if (outcome == PushOutcome::MergeByChoice) {
        // Nothing has been written yet: `cells` and `player` change only where play answers acts,
        // so a caller may try again with a kind.
        if (press.choice < 0 || press.choice > 3) return Played::choosing;
        left = press.choice;
    }
    cells[to] = Floor;
    cells[beyond] = left;
    player = to;
    return Played::acts;
}

bool onEdge(const Board& board, int cell)
{
    const int col = cell % board.sizeX, row = cell / board.sizeX;
    return col == 0 || row == 0 || col == board.sizeX - 1 || row == board.sizeY - 1;
}

// The level ends when the board the game shows holds no piece.
bool clear(const Board& board, const std::vector<int>& cells)
{
    for (int row = 0; row < std::min(board.sizeY, boardRows); ++row)
        for (int col = 0; col < std::min(board.sizeX, boardColumns); ++col)
            if (isPiece(cells[board.index(col, row)])) return false;
    return true;
}

class Search {
public:
    Search(const Board& board, const OracleOptions& options) : board_(board), options_(options) {}

    OracleAnswer run(int start)
    {
        add(board_.cells, start, none, Press{});
        std::vector<int> cells;
        // keys_ is the queue as well as the store: add appends to it while the loop runs, so
        // positions come up in order of presses from the start.
        for (uint32_t at = 0; at < keys_.size() && !stopped_; ++at) {
            // Giving up here leaves later positions without an edgeStart_ entry, which is why dead
            // ends are counted only after a finished search.
            if (keys_.size() > options_.positionLimit) {
                answer_.finished = false;
                break;
            }
            // Pushed before the cleared check, so a cleared position gets an empty range and
            // edgeStart_ stays in step with the position numbers.
            edgeStart_.push_back(static_cast<uint32_t>(edges_.size()));
            if (cleared_[at]) continue;  // the level is over
            int player = 0;
            decode(*keys_[at], cells, player);
            for (int direction = 0; direction < 4 && !stopped_; ++direction)
                for (int choice = -1; choice < 4 && !stopped_; ++choice) {
                    // Choice -1 goes through whatever the mask; it finds out whether the press
                    // needs a kind at all. A mask of 0x9 then lets kinds 0 and 3 through, and a
                    // mask of 0 leaves such a merge with no successor.
                    if (choice >= 0 && !(options_.allowedChoices & (1u << choice))) continue;
                    std::vector<int> after = cells;
                    int moved = player;
                    const Played played = play(board_, after, moved, Press{direction, choice});
                    if (played == Played::acts) add(after, moved, at, Press{direction, choice});
                    // Only a merge by choice is tried with each kind.
                    if (played != Played::choosing && choice < 0) break;
                }
        }
        answer_.positions = keys_.size();
        if (firstCleared_ != none) {
            answer_.solvable = true;
            // The start's parent is none, so the walk ends there. With parents 5 to 2 to 0 it
            // collects the presses into 5 and 2, then turns them round; a level clear at the start
            // gives an empty solution.
            for (uint32_t at = firstCleared_; parent_[at] != none; at = parent_[at])
                answer_.solution.push_back(via_[at]);
            std::reverse(answer_.solution.begin(), answer_.solution.end());
        }
        if (answer_.finished && !options_.untilSolved) countDeadEnds();
        return answer_;
    }

private:
    // A position as text: a character per cell, then the figure's cell.
    std::string keyOf(const std::vector<int>& cells, int player) const
    {
        std::string key;
        key.reserve(cells.size() + 2);
        for (int value : cells) key += static_cast<char>(value >= 0 && value < 8 ? '0' + value : 'x');
        // Low byte first: cell 300 is stored as 44 and 1. Two bytes hold cell numbers up to 65535.
        key += static_cast<char>(player & 0xFF);
        key += static_cast<char>(player >> 8);
        return key;
    }

    // Cells that hold none of 0 to 7 never change: they are the level's.
    void decode(const std::string& key, std::vector<int>& cells, int& player) const
    {
        cells = board_.cells;
        for (size_t cell = 0; cell < cells.size(); ++cell)
            if (key[cell] != 'x') cells[cell] = key[cell] - '0';
        // Through unsigned char, since a plain char may be signed: a byte of 200 would come back
        // as -56 and spoil the cell number.
        player = static_cast<unsigned char>(key[cells.size()]) |
                 static_cast<unsigned char>(key[cells.size() + 1]) << 8;
    }

    void add(const std::vector<int>& cells, int player, uint32_t parent, Press via)
    {
        // emplace leaves a known key alone and hands back its old number; a new key gets the next
        // number, which the push_backs below must match.
        const auto [it, isNew] =
            index_.emplace(keyOf(cells, player), static_cast<uint32_t>(keys_.size()));
        // Known positions get an edge too: a dead end is judged by every way out, not just by the
        // first way in.
        if (parent != none) edges_.push_back(it->second);
        if (!isNew) return;
        // The map's keys stay where they are when it rehashes, so the pointer holds while the map
        // lives.
        keys_.push_back(&it->first);
        parent_.push_back(parent);
        via_.push_back(via);
        depth_.push_back(parent == none ? 0 : depth_[parent] + 1);
        const bool isClear = clear(board_, cells);
        cleared_.push_back(isClear);
        if (onEdge(board_, player)) answer_.enclosed = false;
        for (size_t cell = 0; cell < cells.size(); ++cell)
            if (isPiece(cells[cell]) && onEdge(board_, static_cast<int>(cell))) answer_.enclosed = false;
        if (isClear && firstCleared_ == none) {
            // Breadth first: none is nearer the start.
            firstCleared_ = it->second;
            stopped_ = options_.untilSolved;
        }
    }

    // Back from every cleared position along the presses turned round: what
    // is never reached is a dead end.
    void countDeadEnds()
    {
        const size_t count = keys_.size();
        // Adds one closing entry, so that the last position's range has an end as well.
        edgeStart_.resize(count + 1, static_cast<uint32_t>(edges_.size()));
        std::vector<std::vector<uint32_t>> into(count);
        for (uint32_t from = 0; from < count; ++from)
            for (uint32_t e = edgeStart_[from]; e < edgeStart_[from + 1]; ++e)
                into[edges_[e]].push_back(from);
        std::vector<bool> leadsHome(count);
        std::vector<uint32_t> queue;
        for (uint32_t at = 0; at < count; ++at)
            if (cleared_[at]) {
                leadsHome[at] = true;
                queue.push_back(at);
            }
        for (size_t head = 0; head < queue.size(); ++head)
            for (uint32_t from : into[queue[head]])
                if (!leadsHome[from]) {
                    leadsHome[from] = true;
                    queue.push_back(from);
                }
        for (uint32_t at = 0; at < count; ++at) {
            if (leadsHome[at]) continue;
            // Numbers follow the breadth-first order, so the first dead end met is also one of the
            // nearest.
            if (answer_.deadEnds++ == 0) answer_.firstDeadEnd = static_cast<int>(depth_[at]);
        }
    }

    const Board& board_;
    const OracleOptions& options_;
    std::unordered_map<std::string, uint32_t> index_;
    std::vector<const std::string*> keys_;  // by position, into index_
    std::vector<uint32_t> parent_, depth_;
    std::vector<Press> via_;
    std::vector<bool> cleared_;
    std::vector<uint32_t> edgeStart_, edges_;  // the positions each one leads to
    uint32_t firstCleared_ = none;
    bool stopped_ = false;
    OracleAnswer answer_;
};

}  // namespace

OracleAnswer searchByPresses(const Board& board, int col, int row, const OracleOptions& options)
{
    if (!board.inside(col, row)) {
        OracleAnswer nowhere;
        nowhere.enclosed = false;
        return nowhere;
    }
    return Search(board, options).run(board.index(col, row));
}

bool clearsByPresses(const Board& board, int col, int row, const std::vector<Press>& presses)
{
    if (!board.inside(col, row)) return false;
    std::vector<int> cells = board.cells;
    int player = board.index(col, row);
    // The clear check comes before each press, so one left over after the end fails. A merge by
    // choice without a kind doesn't count as acts, so it fails too.
    for (const Press& press : presses)
        if (clear(board, cells) || play(board, cells, player, press) != Played::acts) return false;
    return clear(board, cells);
}

OracleVerdict verdictByPresses(const Board& board, int col, int row, size_t positionLimit)
{
    OracleVerdict verdict;
    OracleOptions every;
    every.positionLimit = positionLimit;
    const OracleAnswer full = searchByPresses(board, col, row, every);
    verdict.finished = full.finished;
    verdict.enclosed = full.enclosed;
    verdict.solvable = full.solvable;
    verdict.fewest = static_cast<int>(full.solution.size());
    if (!full.solvable) return verdict;
    const auto solvableWith = [&](unsigned allowedChoices) {
        OracleOptions options;
        options.allowedChoices = allowedChoices;
        options.untilSolved = true;
        options.positionLimit = positionLimit;
        const OracleAnswer answer = searchByPresses(board, col, row, options);
        // A run that hits the limit unsolved proves nothing, so it marks the whole verdict
        // unfinished, for good. choiceNeeded and kindsThatWork can be relied on only while
        // finished is true.
        verdict.finished = verdict.finished && (answer.finished || answer.solvable);
        return answer.solvable;
    };
    verdict.choiceNeeded = !solvableWith(0);
    if (!verdict.choiceNeeded) return verdict;
    for (int kind = 0; kind < 4; ++kind) {
        if (!solvableWith(1u << kind)) continue;
        if (!verdict.kindsThatWork.empty()) verdict.kindsThatWork += ',';
        verdict.kindsThatWork += static_cast<char>('0' + kind);
    }
    // Sets a level that no single kind solves apart from one that needs no choice, where the
    // string stays empty.
    if (verdict.kindsThatWork.empty()) verdict.kindsThatWork = "none";
    return verdict;
}
