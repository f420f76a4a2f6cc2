#include "solver/search/fewestPresses.h"

#include <algorithm>
#include <climits>

#include "rules/cellKind.h"
#include "solver/model/press.h"
#include "solver/model/pushes.h"
#include "solver/search/stepsOfPushes.h"

FewestPresses::FewestPresses(const Grid& grid, const SearchOptions& options, PushesLeft pushesLeft,
                             size_t bytesElsewhere, size_t positionsElsewhere)
    : grid_(grid),
      options_(options),
      pushesLeft_(std::move(pushesLeft)),
      bytesElsewhere_(bytesElsewhere),
      positionsElsewhere_(positionsElsewhere),
      codec_(grid.board()),
      store_(codec_.words()),
      walk_(grid),
      nearest_(grid),
      guesses_(codec_.words())
{
    // Each piece pushed four ways, a merge by choice to each of four kinds.
    for (int value : grid.board().cells) mostPushesFromOne_ += 16 * isPiece(value);
}

size_t FewestPresses::bytes() const
{
    return store_.bytesWithin(mostPushesFromOne_) + presses_.bytes() + guess_.bytes() + parent_.bytes() +
           via_.bytes() + flags_.bytes() + buckets_.bytes() + guesses_.bytes();
}

void FewestPresses::enter(const uint64_t* key, bool isSolved, uint32_t presses,
                          uint32_t pushesLeft, uint32_t parent, Via via, bool guided)
{
    const auto [entry, isNew] = store_.insert(key);
    if (isNew) {
        presses_.push_back(presses);
        guess_.push_back(guided ? pushesLeft : 0);
        parent_.push_back(parent);
        via_.push_back(via);
        flags_.push_back(isSolved ? solvedFlag : 0);
    } else if (presses < presses_[entry]) {
        // A shorter way: taken again, even if already expanded, since the
        // guess may fall by more than a push costs.
        presses_[entry] = presses;
        parent_[entry] = parent;
        via_[entry] = via;
        flags_[entry] &= static_cast<uint8_t>(~expandedFlag);
    } else {
        return;
    }
    const size_t total = priority(entry);
    buckets_.push(total, entry);
    lowest_ = std::min(lowest_, total);
}

void FewestPresses::expand(uint32_t entry, bool guided)
{
    const uint64_t* from = store_.key(entry);
    codec_.decode(from, cells_);
    takeCensus(grid_, cells_, census_);
    const uint32_t presses = presses_[entry];
    // A push brings the board one push nearer the end at most, however far
    // the figure walks to make it: after any push from here, at least one
    // push fewer than from this board is still needed.
    const uint32_t pushesHere = guided ? pushesLeftOf(from, false, [&] { return &census_; }) : 0;
    if (pushesHere == noWay) return;
    const uint32_t pushesAfter = pushesHere > 0 ? pushesHere - 1 : 0;
    // So only a push made from nearer than this can still beat the best
    // known (below): the walk goes no further.
    int farthest = INT_MAX;
    if (mustBeat_ != UINT32_MAX) {
        const int64_t within = int64_t{mustBeat_} - presses - 2 - pushesAfter;
        if (within < 0) return;
        farthest = static_cast<int>(std::min<int64_t>(within, INT_MAX));
    }
    walk_.from(cells_, codec_.player(from), farthest);
    forEachPush(grid_, cells_, walk_, visiblePieces(grid_, cells_), options_.allowedChoices,
                [&](const PushMade& push) {
        const int walked = walk_.distance(grid_.next(push.pushed, opposite(push.direction)));
        const uint32_t after = presses + static_cast<uint32_t>(walked) + 1;
        const bool isSolved = push.piecesLeft == 0;
        const Via via{static_cast<uint16_t>(push.pushed), static_cast<uint8_t>(push.direction),
                      static_cast<int8_t>(push.choice)};
        // What was still needed here less what this push costs is still
        // needed after it, and so are the pushes above; no solution through
        // here beats the best known where that is already too much. Most
        // pushes of an exact round end here, before their board is packed.
        const uint32_t cost = after - presses;
        const uint32_t inherited =
            std::max(guess_[entry] > cost ? guess_[entry] - cost : 0, pushesAfter);
        if (size_t{after} + inherited >= mustBeat_) return true;
        codec_.encode(cells_, push.pushed, key_);
        // A position seen before keeps its guess: the board and the cell are
        // the same. Only a shorter way to it is news.
        const uint32_t seen = store_.find(key_.data());
        if (seen != noEntry) {
            if (presses_[seen] <= after) return true;
            const uint32_t left = std::max(guess_[seen], inherited);
            if (size_t{after} + left < mustBeat_)
                enter(key_.data(), isSolved, after, left, entry, via, guided);
            return true;
        }
        uint32_t left = pushesLeftOf(key_.data(), isSolved, [&] {
            censusAfter(census_, cells_, push.pushed, push.beyond, nextCensus_);
            return &nextCensus_;
        });
        // Where the push left the figure beside no piece, it must walk to
        // one before the next push.
        if (guided && weight_ == 1 && left != noWay && !isSolved) {
            const int walk = nearest_.toNearestPiece(cells_, push.pushed);
            left = walk < 0 ? noWay : left + static_cast<uint32_t>(walk);
        }
        if (left == noWay) {
            deadEndBest_ = std::min(deadEndBest_, after);
            return true;
        }
        left = std::max(left, inherited);
        if (size_t{after} + left >= mustBeat_) return true;
        enter(key_.data(), isSolved, after, left, entry, via, guided);
        return true;
    });
}

template <class CensusOf>
uint32_t FewestPresses::pushesLeftOf(const uint64_t* key, bool isSolved, CensusOf censusOf)
{
    const int cell = codec_.player(key);
    if (!byBoard_) return pushesLeft_(cells_, *censusOf(), cell, isSolved);
    // The key less the figure's cell, which is its lowest bits.
    boardKey_.assign(key, key + codec_.words());
    boardKey_[0] -= static_cast<uint64_t>(cell);
    uint32_t left;
    if (!guesses_.find(boardKey_.data(), left)) {
        left = pushesLeft_(cells_, *censusOf(), cell, isSolved);
        guesses_.keep(boardKey_.data(), left);
    }
    return left;
}

template <class Done>
uint32_t FewestPresses::search(int start, bool guided, Done done)
{
    const std::vector<int>& cells = grid_.board().cells;
    const bool startSolved = visiblePieces(grid_, cells) == 0;
    takeCensus(grid_, cells, census_);
    const uint32_t left = pushesLeft_(cells, census_, start, startSolved);
    if (left == noWay) return noEntry;
    codec_.encode(cells, start, key_);
    enter(key_.data(), startSolved, 0, left, noEntry, Via{0, 0, -1}, guided);
    size_t taken = 0;
    for (size_t total = 0; total < buckets_.size();) {
        if (buckets_.empty(total)) {
            ++total;
            continue;
        }
        // Entered last, furthest on: among equal totals the nearest to the end.
        const uint32_t entry = buckets_.pop(total);
        if (priority(entry) != total || (flags_[entry] & expandedFlag))
            continue;
        if (done(entry)) return entry;
        flags_[entry] |= expandedFlag;
        // A solved position ends the level: nothing follows it.
        if (flags_[entry] & solvedFlag) continue;
        // The guesses kept take an eighth of what the budget leaves at most.
        if (byBoard_) {
            const size_t left = options_.memoryBudget - std::min(options_.memoryBudget, bytesElsewhere_ + bytes());
            guesses_.growFor(store_.size(), guesses_.bytes() + left / 8);
        }
        if (bytesElsewhere_ + bytes() > options_.memoryBudget ||
            positionsElsewhere_ + store_.size() > options_.stateLimit) {
            outOfBudget_ = true;
            return noEntry;
        }
        lowest_ = total;
        expand(entry, guided);
        total = lowest_;
        if (options_.progress && ++taken % 1024 == 0)
            options_.progress(positionsElsewhere_ + store_.size());
    }
    return noEntry;
}

bool FewestPresses::solve(int start, std::vector<Step>& solution)
{
    solution.clear();
    const uint32_t end =
        search(start, true, [&](uint32_t entry) { return (flags_[entry] & solvedFlag) != 0; });
    if (end == noEntry) return false;
    solution = pathTo(end, start);
    return true;
}

int FewestPresses::firstDeadEnd(int start)
{
    const std::vector<int>& cells = grid_.board().cells;
    takeCensus(grid_, cells, census_);
    if (pushesLeft_(cells, census_, start, visiblePieces(grid_, cells) == 0) == noWay) return 0;
    deadEndBest_ = UINT32_MAX;
    // Best first by presses alone: once the next position is as far as the
    // nearest dead end found, no nearer one is left.
    search(start, false, [&](uint32_t entry) { return presses_[entry] >= deadEndBest_; });
    if (outOfBudget_ || deadEndBest_ == UINT32_MAX) return -1;
    return static_cast<int>(deadEndBest_);
}

std::vector<Step> FewestPresses::pathTo(uint32_t entry, int start)
{
    std::vector<PushTaken> pushes;
    for (uint32_t at = entry; parent_[at] != noEntry; at = parent_[at])
        pushes.push_back(PushTaken{via_[at].pushed, static_cast<Direction>(via_[at].direction),
                                   via_[at].choice});
    std::reverse(pushes.begin(), pushes.end());
    return stepsOfPushes(grid_, start, pushes);
}
