#include "solver/search/oneAtATime.h"

#include <algorithm>
#include <iterator>

#include "rules/cellKind.h"
#include "rules/pushRule.h"
#include "solver/model/press.h"
#include "solver/bound/startBound.h"
#include "solver/model/pushes.h"
#include "solver/search/stepsOfPushes.h"
#include "solver/search/tuning.h"

OneAtATime::OneAtATime(const Grid& grid, const PushBound& bound, const SearchOptions& options)
    : grid_(grid),
      bound_(bound),
      options_(options),
      codec_(grid.board()),
      store_(codec_.words()),
      area_(grid),
      after_(grid),
      wordsPerCell_((grid.cellCount() + 63) / 64)
{
    areasWalked_.assign(wordsPerCell_ * grid.cellCount(), 0);
    // Walls never go away: a cell with wall behind it or beyond it in each
    // direction (or the grid's edge) holds a piece for good.
    const std::vector<int>& cells = grid.board().cells;
    const auto fixed = [&](int cell) { return cell < 0 || cells[cell] == Wall; };
    stuckForGood_.assign(grid.cellCount(), false);
    for (int cell = 0; cell < grid.cellCount(); ++cell)
        stuckForGood_[cell] =
            std::all_of(std::begin(allDirections), std::end(allDirections), [&](Direction direction) {
                return fixed(grid.next(cell, direction)) || fixed(grid.next(cell, opposite(direction)));
            });
}

size_t OneAtATime::bytes() const
{
    return store_.bytes() + cameFrom_.bytes() + firstPush_.bytes() + pushes_.bytes() +
           waiting_.bytes() + areasWalked_.capacity() * sizeof(uint64_t);
}

void OneAtATime::startFinding(int start)
{
    start_ = start;
    cells_ = grid_.board().cells;
    area_.from(cells_, start);
    // A start the figure can't step back onto (a wall, a hole, a piece) is
    // stored as itself, beyond every cell's number, so that its pushes from
    // there are made.
    codec_.encode(cells_,
                  grid_.standsOn(cells_[start]) ? area_.smallestReached() : grid_.cellCount() + start,
                  key_);
    store_.insert(key_.data());
    cameFrom_.push_back(noWay);
    firstPush_.push_back(0);
    if (visiblePieces(grid_, cells_) == 0) {
        solvedAt_ = 0;
        ended_ = true;
        return;
    }
    // The level as loaded: the figure may stand on a piece or a wall, which
    // the bound of a board after a push doesn't allow for.
    if (startBound(bound_, start, options_.allowedChoices) == noWay) {
        ended_ = true;
        return;
    }
    waiting_.push(0, 0);
}

bool OneAtATime::findMore(size_t boards)
{
    for (; !ended_ && boards > 0; --boards) {
        while (lowest_ < waiting_.size() && waiting_.empty(lowest_)) ++lowest_;
        if (lowest_ == waiting_.size() || bytes() > options_.memoryBudget ||
            store_.size() > options_.stateLimit) {
            ended_ = true;
            break;
        }
        expand(waiting_.pop(lowest_));
        // A board it reached may wait with a lower guess than the lowest.
        lowest_ = 0;
    }
    return ended_;
}

void OneAtATime::expand(uint32_t board)
{
    codec_.decode(store_.key(board), cells_);
    for (int cell = 0; cell < grid_.cellCount() && !ended_; ++cell)
        if (isPiece(cells_[cell]) && grid_.visible(cell)) movePiece(board, cell);
}

void OneAtATime::movePiece(uint32_t board, int piece)
{
    const int player = codec_.player(store_.key(board));
    const int figure = player < grid_.cellCount() ? player : player - grid_.cellCount();
    const int kind = cells_[piece];
    cells_[piece] = Floor;
    stands_.assign(1, Stand{piece, figure, -1, Direction::Up});
    // Breadth first over where the piece stands and the area the figure can
    // walk to around it: the fewest pushes to each end of the piece.
    for (size_t at = 0; at < stands_.size() && !ended_; ++at) {
        const Stand stand = stands_[at];
        uint64_t* walked = &areasWalked_[static_cast<size_t>(stand.cell) * wordsPerCell_];
        const auto isWalked = [&](int cell) { return (walked[cell / 64] >> (cell % 64)) & 1; };
        if (isWalked(stand.figure)) continue;
        cells_[stand.cell] = kind;
        area_.from(cells_, stand.figure);
        work_ += area_.reached().size();
        for (int cell : area_.reached()) walked[cell / 64] |= uint64_t{1} << (cell % 64);
        for (Direction direction : allDirections) {
            const int behind = grid_.next(stand.cell, opposite(direction));
            if (behind < 0 || !area_.isReached(behind)) continue;
            const PushAt push = pushAt(grid_, cells_, kind, stand.cell, direction);
            if (!push.made) continue;
            const int beyond = push.beyond;
            if (push.outcome == PushOutcome::Slide && grid_.visible(beyond)) {
                stands_.push_back(Stand{beyond, stand.cell, static_cast<int>(at), direction});
                if (stuckForGood_[beyond]) {
                    // Parked where nothing moves it again, to be met there.
                    cells_[stand.cell] = Floor;
                    cells_[beyond] = kind;
                    reach(board, at, direction, -1, stand.cell, true);
                    cells_[beyond] = Floor;
                    cells_[stand.cell] = kind;
                }
                continue;
            }
            // The piece goes: with a partner, into a hole, or off the visible board.
            const int before = cells_[beyond];
            cells_[stand.cell] = Floor;
            if (!ended_)
                forEachOutcomeValue(push.becomes, options_.allowedChoices, [&](int value, int choice) {
                    cells_[beyond] = value;
                    reach(board, at, direction, choice, stand.cell);
                    return !ended_;
                });
            cells_[beyond] = before;
            cells_[stand.cell] = kind;
        }
        cells_[stand.cell] = Floor;
    }
    // Only the cells the piece stood on have bits set.
    for (const Stand& stand : stands_)
        std::fill_n(&areasWalked_[static_cast<size_t>(stand.cell) * wordsPerCell_], wordsPerCell_, 0);
    cells_[piece] = kind;
}

void OneAtATime::reach(uint32_t board, size_t last, Direction direction, int choice, int figure, bool parked)
{
    const int pieces = visiblePieces(grid_, cells_);
    int representative = figure;
    if (pieces > 0) {
        after_.from(cells_, figure);
        work_ += after_.reached().size();
        representative = after_.smallestReached();
    }
    codec_.encode(cells_, representative, key_);
    const auto [number, isNew] = store_.insert(key_.data());
    if (!isNew) return;
    cameFrom_.push_back(board);
    firstPush_.push_back(static_cast<uint32_t>(pushes_.size()));
    // The pushes of this move, first to last.
    std::vector<PushOf> move{PushOf{static_cast<uint16_t>(stands_[last].cell),
                                    static_cast<uint8_t>(direction), static_cast<int8_t>(choice)}};
    for (int at = static_cast<int>(last); stands_[at].from >= 0; at = stands_[at].from)
        move.push_back(PushOf{static_cast<uint16_t>(stands_[stands_[at].from].cell),
                              static_cast<uint8_t>(stands_[at].direction), -1});
    std::reverse(move.begin(), move.end());
    for (const PushOf& push : move) pushes_.push_back(push);
    if (pieces == 0) {
        solvedAt_ = number;
        ended_ = true;
        return;
    }
    takeCensus(grid_, cells_, census_);
    const uint32_t left = bound_(cells_, census_);
    if (left == noWay) return;
    waiting_.push(static_cast<size_t>(pieces) * 2 + left + (parked ? parkedLater : 0), number);
}

std::vector<Step> OneAtATime::solution() const
{
    if (solvedAt_ == noWay) return {};
    std::vector<PushTaken> pushes;
    for (uint32_t at = solvedAt_; cameFrom_[at] != noWay; at = cameFrom_[at]) {
        const size_t end = at + 1 < firstPush_.size() ? firstPush_[at + 1] : pushes_.size();
        for (size_t i = end; i-- > firstPush_[at];)
            pushes.push_back(PushTaken{pushes_[i].pushed, static_cast<Direction>(pushes_[i].direction),
                                       pushes_[i].choice});
    }
    std::reverse(pushes.begin(), pushes.end());
    return stepsOfPushes(grid_, start_, pushes);
}
