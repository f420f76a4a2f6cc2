#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/pushGraph.h"
#include "solver/search.h"
#include "solver/walk.h"

// The fewest arrow presses over a measured push graph. Here a position is a
// push position and the figure's exact cell as the push left it; a push
// costs the walk to the cell behind the piece and the press itself. Only
// positions that can still be solved are entered, which changes no
// distance to a solved position nor to the first one that can't be.
class FewestPresses {
public:
    FewestPresses(const PushGraph& graph, const SearchOptions& options);

    // A shortest solution from the start with the player on `start`, found
    // best first with the fewest pushes still needed as the guess (each
    // push takes a press at least, so the guess never overshoots). False
    // when there is none, or the budget ran out (then outOfBudget()).
    bool solve(int start, std::vector<Step>& solution);

    // The fewest presses from the start to a position that can no longer be
    // solved, or -1 if none can be reached.
    int firstDeadEnd(int start);

    bool outOfBudget() const { return outOfBudget_; }
    size_t positions() const { return key_.size(); }

private:
    // Searches until `done` says a popped position ends it; returns that
    // position's entry, or noEntry.
    template <class Done>
    uint32_t search(int start, bool guided, Done done);
    uint32_t enter(uint32_t position, int cell, uint32_t presses, uint32_t parent, uint32_t via,
                   bool guided);
    void expand(uint32_t entry, bool guided);
    size_t bytes() const;
    std::vector<Step> pathTo(uint32_t entry, int start);

    static constexpr uint32_t noEntry = UINT32_MAX;

    const PushGraph& graph_;
    const SearchOptions& options_;
    Walk walk_;
    std::vector<int> cells_;
    size_t cellCount_;
    bool outOfBudget_ = false;
    // The dead end search keeps the cheapest push into a dead position.
    uint32_t deadEndBest_ = UINT32_MAX;

    // Per entry: (push position, cell), the presses to it, the entry before
    // it and the push from there (an index into the graph's pushes).
    std::vector<uint64_t> key_;
    std::vector<uint32_t> presses_;
    std::vector<uint32_t> parent_;
    std::vector<uint32_t> via_;
    std::vector<uint32_t> table_;  // open addressing: entry + 1, or 0
    // Entries by their guessed total, one bucket per total.
    std::vector<std::vector<uint32_t>> buckets_;
};
