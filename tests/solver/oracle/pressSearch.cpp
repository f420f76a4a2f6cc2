#include "oracle/pressSearch.h"

#include <algorithm>
#include <cstdint>

#include "solver/model/grid.h"
#include "solver/model/press.h"
#include "solver/replay.h"
#include "solver/solve.h"
#include "oracle/stateCodec.h"
#include "solver/store/stateStore.h"

namespace {

constexpr uint32_t noParent = UINT32_MAX;

// How a position was first reached: the press and the kind chosen, if any.
uint8_t packMove(Direction direction, int choice)
{
    return static_cast<uint8_t>(static_cast<int>(direction) | (choice + 1) << 2);
}
Direction movedDirection(uint8_t move) { return static_cast<Direction>(move & 3); }
int movedChoice(uint8_t move) { return (move >> 2) - 1; }

class Search {
public:
    Search(const Board& board, const SearchOptions& options)
        : board_(board), options_(options), codec_(board), store_(codec_.words())
    {
    }

    SearchResult run(int start);

private:
    void expand(uint32_t number);
    void add(const uint64_t* key, uint32_t parent, uint8_t move, int pieces);
    void findDeadEnds();
    std::vector<Step> pathTo(uint32_t number, int start) const;

    const Board& board_;
    const SearchOptions& options_;
    StateCodec codec_;
    StateStore store_;
    // Per position, by number.
    std::vector<uint32_t> parent_;
    std::vector<uint8_t> move_;
    std::vector<uint8_t> pieces_;
    std::vector<uint32_t> depth_;
    // The positions each one leads to, kept only to find the dead ends.
    std::vector<uint32_t> edgeStart_;
    std::vector<uint32_t> edges_;

    std::vector<uint64_t> key_, next_;  // scratch for expand()

    uint32_t firstGoal_ = noParent;
    bool stop_ = false;
    SearchResult result_;
};

SearchResult Search::run(int start)
{
    for (size_t i = 0; i < board_.cells.size(); ++i)
        if (isPiece(board_.cells[i]) && onEdge(board_, static_cast<int>(i)))
            result_.enclosed = false;
    const std::vector<uint64_t> startKey = codec_.encode(start);
    add(startKey.data(), noParent, 0, visiblePieces(Grid(board_), board_.cells));
    for (uint32_t number = 0; number < store_.size() && !stop_; ++number) {
        if (store_.size() > options_.stateLimit) {
            result_.complete = false;
            break;
        }
        if (options_.findDeadEnds) edgeStart_.push_back(static_cast<uint32_t>(edges_.size()));
        // A solved position ends the level: nothing follows it.
        if (pieces_[number] != 0) expand(number);
    }
    result_.statesExplored = store_.size();
    result_.solvable = firstGoal_ != noParent;
    // Press by press, breadth first: the first solved position is a nearest.
    result_.fewestProved = result_.solvable;
    if (result_.solvable) result_.solution = pathTo(firstGoal_, start);
    if (options_.findDeadEnds && result_.complete) findDeadEnds();
    return result_;
}

void Search::add(const uint64_t* key, uint32_t parent, uint8_t move, int pieces)
{
    const auto [number, isNew] = store_.insert(key);
    if (options_.findDeadEnds && parent != noParent) edges_.push_back(number);
    if (!isNew) return;
    parent_.push_back(parent);
    move_.push_back(move);
    pieces_.push_back(static_cast<uint8_t>(pieces));
    depth_.push_back(parent == noParent ? 0 : depth_[parent] + 1);
    if (onEdge(board_, codec_.player(key))) result_.enclosed = false;
    if (pieces == 0 && firstGoal_ == noParent) {
        // Positions are added in breadth-first order: the first solved one
        // is as near the start as any.
        firstGoal_ = number;
        if (!options_.findDeadEnds && !options_.exploreAll) stop_ = true;
    }
}

void Search::expand(uint32_t number)
{
    // The store may move its keys while this one is expanded: work on a copy.
    std::vector<uint64_t>& key = key_;
    std::vector<uint64_t>& next = next_;
    key.assign(store_.key(number), store_.key(number) + codec_.words());
    const int player = codec_.player(key.data());
    const int pieces = pieces_[number];
    auto cellAt = [&](int index) { return codec_.cell(key.data(), index); };

    for (Direction direction : allDirections) {
        const StepEffect effect = stepEffect(board_, player, direction, cellAt);
        if (!effect.acts) continue;
        next = key;
        codec_.setPlayer(next.data(), effect.to);
        if (!effect.push) {
            add(next.data(), number, packMove(direction, -1), pieces);
            continue;
        }
        // Only cells on the visible board count towards completion.
        const int before = cellAt(effect.beyond);
        const int seen = visible(board_, effect.pushed) ? 1 : 0;
        const int seenBeyond = visible(board_, effect.beyond) ? 1 : 0;
        const int left = pieces - seen - (isPiece(before) ? seenBeyond : 0);
        codec_.setCell(next.data(), effect.pushed, Floor);
        if (effect.beyondBecomes >= 0) {
            if (isPiece(effect.beyondBecomes) && onEdge(board_, effect.beyond))
                result_.enclosed = false;
            codec_.setCell(next.data(), effect.beyond, effect.beyondBecomes);
            const int now = isPiece(effect.beyondBecomes) ? seenBeyond : 0;
            add(next.data(), number, packMove(direction, -1), left + now);
            continue;
        }
        for (int choice = 0; choice < 4; ++choice) {
            if (!(options_.allowedChoices & (1u << choice))) continue;
            codec_.setCell(next.data(), effect.beyond, choice);
            add(next.data(), number, packMove(direction, choice), left + seenBeyond);
        }
    }
}

void Search::findDeadEnds()
{
    const size_t count = store_.size();
    edgeStart_.resize(count + 1, static_cast<uint32_t>(edges_.size()));
    // Turn the edges round, then spread "can still be solved" backwards from
    // every solved position.
    std::vector<uint32_t> reverseStart(count + 1, 0);
    for (uint32_t to : edges_) ++reverseStart[to + 1];
    for (size_t i = 0; i < count; ++i) reverseStart[i + 1] += reverseStart[i];
    std::vector<uint32_t> reverse(edges_.size());
    std::vector<uint32_t> fill(reverseStart.begin(), reverseStart.end() - 1);
    for (uint32_t from = 0; from < count; ++from)
        for (uint32_t e = edgeStart_[from]; e < edgeStart_[from + 1]; ++e)
            reverse[fill[edges_[e]]++] = from;

    std::vector<char> solvable(count, 0);
    std::vector<uint32_t> queue;
    for (uint32_t number = 0; number < count; ++number)
        if (pieces_[number] == 0) {
            solvable[number] = 1;
            queue.push_back(number);
        }
    for (size_t head = 0; head < queue.size(); ++head) {
        const uint32_t to = queue[head];
        for (uint32_t e = reverseStart[to]; e < reverseStart[to + 1]; ++e)
            if (!solvable[reverse[e]]) {
                solvable[reverse[e]] = 1;
                queue.push_back(reverse[e]);
            }
    }
    for (uint32_t number = 0; number < count; ++number) {
        if (solvable[number]) continue;
        if (result_.deadEndStates++ == 0) result_.firstDeadEndDepth = static_cast<int>(depth_[number]);
    }
}

std::vector<Step> Search::pathTo(uint32_t number, int start) const
{
    std::vector<Step> steps;
    for (uint32_t at = number; parent_[at] != noParent; at = parent_[at]) {
        Step step;
        step.direction = movedDirection(move_[at]);
        step.choice = movedChoice(move_[at]);
        steps.push_back(step);
    }
    std::reverse(steps.begin(), steps.end());
    // Play the presses again to tell what each one did.
    Board position = board_;
    int player = start;
    for (Step& step : steps) playStep(position, player, step);
    return steps;
}

}  // namespace

SearchResult solveByPresses(const Board& board, int startCol, int startRow,
                            const SearchOptions& options)
{
    if (!board.inside(startCol, startRow)) {
        SearchResult nowhere;
        nowhere.enclosed = false;
        return nowhere;
    }
    Search search(board, options);
    return search.run(board.index(startCol, startRow));
}
