#include "solver/search/pushGraph.h"

#include <algorithm>

#include "rules/cellKind.h"
#include "solver/bound/startBound.h"
#include "solver/model/pushes.h"
#include "solver/search/stepsOfPushes.h"

PushGraph::PushGraph(const Grid& grid, const SearchOptions& options, const PushBound* prune)
    : grid_(grid),
      options_(options),
      prune_(prune),
      codec_(grid.board()),
      store_(codec_.words()),
      area_(grid),
      nextArea_(grid)
{
}

size_t PushGraph::bytes() const
{
    // measureToSolved's arrays: a distance, a start of the pushes into it and
    // a place in the queue per position, and a push's origin per push.
    const size_t measuring = (store_.size() + 1) * 3 * sizeof(uint32_t) +
                             pushes_.size() * sizeof(uint32_t);
    size_t waiting = 0;
    for (const Buckets& buckets : waiting_) waiting += buckets.bytes();
    return store_.bytesWithin(mostPushesFromOne()) + state_.bytes() + bound_.bytes() +
           piecesLeft_.bytes() + pushesMade_.bytes() + expanded_.bytes() + pushedInto_.bytes() +
           pushStart_.bytes() + pushes_.bytes() + measuring + waiting;
}

bool PushGraph::overBudget() const
{
    return bytes() > options_.memoryBudget || store_.size() > options_.stateLimit ||
           pushes_.size() >= UINT32_MAX / 2;
}

const uint64_t* PushGraph::keyOf(const std::vector<int>& cells, int cell, bool isSolved, Walk& walk)
{
    // A solved position ends the level where the push left the figure.
    int representative = cell;
    if (!isSolved) {
        walk.from(cells, cell);
        representative = walk.smallestReached();
    }
    codec_.encode(cells, representative, key_);
    return key_.data();
}

uint32_t PushGraph::find(const std::vector<int>& cells, int cell, bool isSolved)
{
    if (cell == start_ && !startStands_ && cells == grid_.board().cells) return 0;
    return store_.find(keyOf(cells, cell, isSolved, nextArea_));
}

void PushGraph::begin(int start)
{
    const std::vector<int>& cells = grid_.board().cells;
    for (int cell = 0; cell < grid_.cellCount(); ++cell)
        if (isPiece(cells[cell]) && grid_.onEdge(cell)) enclosed_ = false;
    if (grid_.onEdge(start)) enclosed_ = false;

    // The start is the one position whose figure may stand on a cell it can
    // never step onto again; such a start is stored apart from the cells
    // around it, beyond every cell's number.
    area_.from(cells, start);
    start_ = start;
    startStands_ = grid_.standsOn(cells[start]);
    codec_.encode(cells, startStands_ ? area_.smallestReached() : grid_.cellCount() + start, key_);
    store_.insert(key_.data());
    const int pieces = visiblePieces(grid_, cells);
    // No push adds a piece: the visible pieces never outnumber all of them.
    pieceSpan_ = 1;
    for (int value : cells) pieceSpan_ += isPiece(value);
    const bool isSolved = pieces == 0;
    const uint32_t bound = prune_ ? startBound(*prune_, start, options_.allowedChoices) : 0;
    const uint8_t state = isSolved ? solvedState : bound == noWay ? hopelessState : openState;
    const auto keep = [&] {
        state_.push_back(state);
        if (untilSolved_) {
            pushedInto_.push_back(PushInto{noWay, 0, 0, -1});
            bound_.push_back(bound);
            piecesLeft_.push_back(static_cast<uint16_t>(pieces));
            pushesMade_.push_back(0);
            expanded_.push_back(0);
        }
    };
    keep();
    anySolved_ = isSolved;
    if (isSolved) solvedAt_ = 0;
    if (startStands_) return;
    // A step off such a start is for good: the cells on each side of it may
    // be parted from each other, each a position of its own.
    for (Direction direction : allDirections) {
        const int next = grid_.next(start, direction);
        if (next < 0 || !grid_.standsOn(cells[next])) continue;
        const auto [number, isNew] = store_.insert(keyOf(cells, next, false, nextArea_));
        if (isNew) keep();
        stepsOffStart_.push_back(number);
    }
}

bool PushGraph::stepOffStartIsDeadEnd() const
{
    for (uint32_t position : stepsOffStart_)
        if (toSolved_[position] == noWay) return true;
    return false;
}

void PushGraph::explore(int start)
{
    begin(start);
    for (uint32_t position = 0; position < store_.size(); ++position) {
        if (overBudget()) {
            complete_ = false;
            break;
        }
        pushStart_.push_back(static_cast<uint32_t>(pushes_.size()));
        // A solved position ends the level: nothing follows it.
        if (state_[position] == openState) expand(position, true);
        if (options_.progress && position % 1024 == 1023) options_.progress(store_.size());
    }
}

void PushGraph::findSolved(int start)
{
    startFinding(start);
    findMore(SIZE_MAX);
}

void PushGraph::startFinding(int start)
{
    untilSolved_ = true;
    begin(start);
    waiting_.clear();
    waiting_.resize(orders_.size());
    lowest_.assign(orders_.size(), 0);
    if (anySolved_ || state_[0] != openState) {
        stop_ = true;
        return;
    }
    wait(0);
}

void PushGraph::wait(uint32_t position)
{
    for (size_t each = 0; each < orders_.size(); ++each) {
        const uint32_t place = orderOf(orders_[each], bound_[position], piecesLeft_[position],
                                       pushesMade_[position]);
        waiting_[each].push(place, position);
        lowest_[each] = std::min(lowest_[each], size_t{place});
    }
}

bool PushGraph::findMore(size_t expansions, size_t order)
{
    // Positions by the order, the most promising first. Every position
    // stored waits in every order's queue, so where one queue is empty,
    // every position has been seen.
    Buckets& buckets = waiting_[order];
    size_t& lowest = lowest_[order];
    complete_ = true;  // a search the budget ended goes on if it has grown
    for (size_t expanded = 0; expanded < expansions && !stop_;) {
        if (lowest >= buckets.size()) return true;  // every position seen
        if (buckets.empty(lowest)) {
            ++lowest;
            continue;
        }
        if (overBudget()) {
            complete_ = false;
            return true;
        }
        const uint32_t position = buckets.pop(lowest);
        if (expanded_[position]) continue;  // by another order
        expanded_[position] = 1;
        const size_t before = store_.size();
        expand(position, false);
        for (size_t added = before; added < store_.size(); ++added)
            if (state_[added] == openState) wait(static_cast<uint32_t>(added));
        if (++expanded % 1024 == 0 && options_.progress) options_.progress(store_.size());
    }
    return stop_;
}

void PushGraph::expand(uint32_t position, bool keepPushes)
{
    codec_.decode(store_.key(position), cells_);
    const int player = codec_.player(store_.key(position));
    area_.from(cells_, player < grid_.cellCount() ? player : player - grid_.cellCount());
    for (int cell : area_.reached())
        if (grid_.onEdge(cell)) enclosed_ = false;
    if (prune_) takeCensus(grid_, cells_, census_);

    forEachPush(grid_, cells_, area_, visiblePieces(grid_, cells_), options_.allowedChoices,
                [&](const PushMade& push) {
        if (isPiece(push.value) && grid_.onEdge(push.beyond)) enclosed_ = false;
        const bool isSolved = push.piecesLeft == 0;
        int representative = push.pushed;
        if (isSolved) {
            // The level ends here; the figure walks no further.
            if (grid_.onEdge(push.pushed)) enclosed_ = false;
        } else {
            representative = area_.smallestAfterPush(cells_, push.pushed, push.beyond, nextArea_);
        }
        codec_.encode(cells_, representative, key_);
        const auto [number, isNew] = store_.insert(key_.data());
        if (isNew) {
            uint32_t bound = 0;
            if (prune_ && !isSolved) {
                censusAfter(census_, cells_, push.pushed, push.beyond, nextCensus_);
                bound = (*prune_)(cells_, nextCensus_);
            }
            const uint8_t state = isSolved                      ? solvedState
                                  : bound == noWay ? hopelessState
                                                              : openState;
            state_.push_back(state);
            // Only findSolved orders by the bound and the pushes made.
            if (untilSolved_) {
                pushedInto_.push_back(PushInto{position, static_cast<uint16_t>(push.pushed),
                                               static_cast<uint8_t>(push.direction),
                                               static_cast<int8_t>(push.choice)});
                bound_.push_back(bound);
                piecesLeft_.push_back(static_cast<uint16_t>(push.piecesLeft));
                pushesMade_.push_back(static_cast<uint16_t>(pushesMade_[position] + 1));
                expanded_.push_back(0);
            }
            if (isSolved) {
                anySolved_ = true;
                if (solvedAt_ == noWay) solvedAt_ = number;
                if (untilSolved_) stop_ = true;
            }
        }
        if (keepPushes)
            pushes_.push_back(Push{number, static_cast<uint16_t>(push.pushed),
                                   static_cast<uint8_t>(push.direction),
                                   static_cast<int8_t>(push.choice)});
        return !stop_;
    });
}

std::vector<Step> PushGraph::solution() const
{
    std::vector<PushTaken> pushes;
    if (solvedAt_ == noWay || pushedInto_.size() <= solvedAt_) return {};
    for (uint32_t at = solvedAt_; pushedInto_[at].from != noWay; at = pushedInto_[at].from) {
        const PushInto& into = pushedInto_[at];
        pushes.push_back(PushTaken{into.pushed, static_cast<Direction>(into.direction), into.choice});
    }
    std::reverse(pushes.begin(), pushes.end());
    return stepsOfPushes(grid_, start_, pushes);
}

std::vector<Step> PushGraph::fewestPushes() const
{
    if (toSolved_.empty() || toSolved_[0] == noWay) return {};
    std::vector<PushTaken> pushes;
    for (uint32_t at = 0; !solved(at);) {
        size_t e = firstPush(at);
        while (toSolved_[pushes_[e].to] + 1 != toSolved_[at]) ++e;
        const Push& taken = pushes_[e];
        pushes.push_back(PushTaken{taken.pushed, static_cast<Direction>(taken.direction), taken.choice});
        at = taken.to;
    }
    return stepsOfPushes(grid_, start_, pushes);
}

void PushGraph::measureToSolved()
{
    const size_t count = store_.size();
    toSolved_.assign(count, noWay);
    // The pushes turned round: for each position, the positions that lead
    // to it, in reverseStart[p] to reverseStart[p + 1].
    std::vector<uint32_t> reverseStart(count + 1, 0);
    for (size_t e = 0; e < pushes_.size(); ++e) ++reverseStart[pushes_[e].to + 1];
    for (size_t p = 0; p < count; ++p) reverseStart[p + 1] += reverseStart[p];
    std::vector<uint32_t> origin(pushes_.size());
    for (uint32_t p = 0; p < count; ++p)
        for (size_t e = firstPush(p); e < endPush(p); ++e) origin[reverseStart[pushes_[e].to]++] = p;
    // Each start moved up to the next one's; move them back.
    for (size_t p = count; p > 0; --p) reverseStart[p] = reverseStart[p - 1];
    reverseStart[0] = 0;

    std::vector<uint32_t> queue;
    queue.reserve(count);
    for (uint32_t p = 0; p < count; ++p)
        if (solved(p)) {
            toSolved_[p] = 0;
            queue.push_back(p);
        }
    for (size_t head = 0; head < queue.size(); ++head) {
        const uint32_t to = queue[head];
        for (uint32_t e = reverseStart[to]; e < reverseStart[to + 1]; ++e)
            if (toSolved_[origin[e]] == noWay) {
                toSolved_[origin[e]] = toSolved_[to] + 1;
                queue.push_back(origin[e]);
            }
    }
}

size_t PushGraph::deadEnds() const
{
    size_t count = 0;
    for (uint32_t distance : toSolved_) count += distance == noWay;
    return count;
}
