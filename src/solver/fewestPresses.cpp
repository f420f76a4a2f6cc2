/*
 * Finds cheapest routes through a push graph with a bucket queue: search pops entries in order of
 * their total, and expand turns each push of the popped position into a new or cheaper entry
 * through enter. Entries are indices into parallel arrays, found again by a hash table, and their
 * parent links let pathTo rebuild the presses at the end. Positions that can't be solved are never
 * entered; expand only notes the cheapest push into one. Entries and buckets stay in place after a
 * search, so a second search needs a fresh object.
 */
#include "solver/fewestPresses.h"

#include <algorithm>

#include "solver/playerStep.h"

namespace {

// The table's mask keeps only the low bits, so the high half of the key is folded down into them
// before and after the multiplication.
uint64_t mix(uint64_t key)
{
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    return key;
}

template <class T>
size_t bytesOf(const std::vector<T>& v)
{
    return v.capacity() * sizeof(T);
}

}  // namespace

FewestPresses::FewestPresses(const PushGraph& graph, const SearchOptions& options)
    : graph_(graph),
      options_(options),
      walk_(graph.board()),
      cellCount_(graph.board().cells.size()),
      table_(1 << 10, 0)
{
}

size_t FewestPresses::bytes() const
{
    size_t queued = bytesOf(buckets_);
    for (const auto& bucket : buckets_) queued += bytesOf(bucket);
    return bytesOf(key_) + bytesOf(presses_) + bytesOf(parent_) + bytesOf(via_) +
           bytesOf(table_) + queued;
}

uint32_t FewestPresses::enter(uint32_t position, int cell, uint32_t presses, uint32_t parent,
                              uint32_t via, bool guided)
{
    // Keeps the table at most half full, so probing always meets an empty slot. From 1024 slots it
    // doubles before the 513th entry; doubling keeps the size a power of two, which the mask
    // relies on.
    if ((key_.size() + 1) * 2 > table_.size()) {
        std::vector<uint32_t> bigger(table_.size() * 2, 0);
        const size_t mask = bigger.size() - 1;
        for (uint32_t slot : table_) {
            if (slot == 0) continue;
            size_t at = mix(key_[slot - 1]) & mask;
            while (bigger[at] != 0) at = (at + 1) & mask;
            bigger[at] = slot;
        }
        table_.swap(bigger);
    }
    // `cell` is below cellCount_, so one number holds both: with 100 cells, position 3 and cell 42
    // give 342, and 342 / 100 and 342 % 100 give them back.
    const uint64_t key = uint64_t{position} * cellCount_ + static_cast<uint64_t>(cell);
    const size_t mask = table_.size() - 1;
    size_t at = mix(key) & mask;
    while (table_[at] != 0 && key_[table_[at] - 1] != key) at = (at + 1) & mask;
    uint32_t entry = table_[at] - 1;
    if (table_[at] == 0) {
        entry = static_cast<uint32_t>(key_.size());
        table_[at] = entry + 1;
        key_.push_back(key);
        presses_.push_back(presses);
        parent_.push_back(parent);
        via_.push_back(via);
    } else if (presses < presses_[entry]) {
        presses_[entry] = presses;
        parent_[entry] = parent;
        via_[entry] = via;
    } else {
        return entry;
    }
    // A cheaper way in queues the entry again; its old copy stays in the dearer bucket and is
    // dropped when search pops it.
    const size_t guess = presses + (guided ? graph_.pushesToSolved(position) : 0);
    if (guess >= buckets_.size()) buckets_.resize(guess + 1);
    buckets_[guess].push_back(entry);
    return entry;
}

void FewestPresses::expand(uint32_t entry, bool guided)
{
    const auto position = static_cast<uint32_t>(key_[entry] / cellCount_);
    graph_.boardOf(position, cells_);
    walk_.from(cells_, static_cast<int>(key_[entry] % cellCount_));
    for (size_t e = graph_.firstPush(position); e < graph_.endPush(position); ++e) {
        const Push& push = graph_.push(e);
        const auto direction = static_cast<Direction>(push.direction);
        // The figure must stand behind the piece. An entry at 5 presses with a walk of 3 makes the
        // push cost 5 + 3 + 1 = 9.
        const int walked = walk_.distance(walk_.next(push.pushed, opposite(direction)));
        if (walked < 0) continue;  // every push of the position starts in its area
        const uint32_t presses = presses_[entry] + static_cast<uint32_t>(walked) + 1;
        if (graph_.canBeSolved(push.to))
            enter(push.to, push.pushed, presses, entry, static_cast<uint32_t>(e), guided);
        else
            deadEndBest_ = std::min(deadEndBest_, presses);
    }
}

template <class Done>
uint32_t FewestPresses::search(int start, bool guided, Done done)
{
    enter(0, start, 0, noEntry, 0, guided);
    std::vector<bool> expanded;
    for (size_t guess = 0; guess < buckets_.size(); ++guess) {
        // Entered last, furthest on: among equal guesses the nearest to the end.
        while (!buckets_[guess].empty()) {
            // buckets_ is indexed afresh each time because expand may resize it, which would leave
            // a reference dangling.
            const uint32_t entry = buckets_[guess].back();
            buckets_[guess].pop_back();
            const auto position = static_cast<uint32_t>(key_[entry] / cellCount_);
            const size_t current = presses_[entry] + (guided ? graph_.pushesToSolved(position) : 0);
            if (current != guess || (entry < expanded.size() && expanded[entry])) continue;
            if (done(entry)) return entry;
            if (graph_.bytes() + bytes() > options_.memoryBudget) {
                outOfBudget_ = true;
                return noEntry;
            }
            if (expanded.size() < key_.size()) expanded.resize(key_.size() * 2);
            expanded[entry] = true;
            expand(entry, guided);
            if (options_.progress && entry % 1024 == 1023)
                options_.progress(graph_.size() + key_.size());
        }
    }
    return noEntry;
}

bool FewestPresses::solve(int start, std::vector<Step>& solution)
{
    solution.clear();
    if (!graph_.canBeSolved(0)) return false;
    const uint32_t end = search(start, true, [&](uint32_t entry) {
        return graph_.solved(static_cast<uint32_t>(key_[entry] / cellCount_));
    });
    if (end == noEntry) return false;
    solution = pathTo(end, start);
    return true;
}

int FewestPresses::firstDeadEnd(int start)
{
    if (!graph_.canBeSolved(0)) return 0;
    deadEndBest_ = UINT32_MAX;
    // Best first by presses alone: once the next position is as far as the
    // nearest dead end found, no nearer one is left.
    search(start, false, [&](uint32_t entry) { return presses_[entry] >= deadEndBest_; });
    // When the budget ran out, the dead end found so far may not be the nearest, so it is not
    // reported.
    if (outOfBudget_ || deadEndBest_ == UINT32_MAX) return -1;
    return static_cast<int>(deadEndBest_);
}

std::vector<Step> FewestPresses::pathTo(uint32_t entry, int start)
{
    std::vector<uint32_t> chain;
    // Only the start has no entry before it, so the chain stops short of it and holds one entry
    // for each push.
    for (uint32_t at = entry; parent_[at] != noEntry; at = parent_[at]) chain.push_back(at);
    std::reverse(chain.begin(), chain.end());
    std::vector<Step> steps;
    for (uint32_t at : chain) {
        const uint32_t from = parent_[at];
        const Push& push = graph_.push(via_[at]);
        const auto direction = static_cast<Direction>(push.direction);
        graph_.boardOf(static_cast<uint32_t>(key_[from] / cellCount_), cells_);
        // Entries keep pushes only, so each walk is worked out again from the board and cell
        // before the push.
        walk_.from(cells_, static_cast<int>(key_[from] % cellCount_));
        for (Direction walked : walk_.pathTo(walk_.next(push.pushed, opposite(direction)))) {
            Step step;
            step.direction = walked;
            steps.push_back(step);
        }
        Step step;
        step.direction = direction;
        step.choice = push.choice;
        steps.push_back(step);
    }
    // Play the presses again to tell what each one did.
    Board position = graph_.board();
    int player = start;
    for (Step& step : steps) playStep(position, player, step);
    return steps;
}
