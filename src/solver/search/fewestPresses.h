#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "solver/store/blockArray.h"
#include "solver/model/grid.h"
#include "solver/store/guessCache.h"
#include "solver/model/noWay.h"
#include "solver/bound/pushBound.h"
#include "solver/solve.h"
#include "solver/store/positionCodec.h"
#include "solver/store/stateStore.h"
#include "solver/model/walk.h"

// A guess of the pushes still needed from the board `cells` (where `census`
// says its pieces and holes are) with the figure on `cell` after a push,
// `isSolved` when no visible piece is left: never more than the truth. noWay
// where the board can no longer be cleared.
using PushesLeft = std::function<uint32_t(const std::vector<int>& cells, const Census& census,
                                          int cell, bool isSolved)>;

// The fewest arrow presses, found best first. A position here is a board and
// the figure's exact cell as a push left it; a push costs the walk to the
// cell behind the piece and the press itself. The guess of the pushes left
// is a guess of the presses left that never overshoots, so the first solved
// position taken is a nearest one; positions it calls hopeless are not
// entered, which changes no distance to a solved position.
class FewestPresses {
public:
    // `bytesElsewhere` and `positionsElsewhere`: what the search before this
    // one still holds, counted against the budget and in the progress.
    FewestPresses(const Grid& grid, const SearchOptions& options, PushesLeft pushesLeft,
                  size_t bytesElsewhere = 0, size_t positionsElsewhere = 0);

    // A shortest solution from the level as loaded with the player on
    // `start`. False when there is none, or the budget ran out (then
    // outOfBudget()).
    bool solve(int start, std::vector<Step>& solution);

    // The fewest presses from the start to a position that can no longer be
    // solved, by the guess (which must then be exact about which positions
    // can be), or -1 if none can be reached.
    int firstDeadEnd(int start);

    // Only solutions of fewer than `presses` presses are looked for: one of
    // that many is known already.
    void mustBeat(uint32_t presses) { mustBeat_ = presses; }
    // The guess counts `weight` times over: a solution is found sooner, but
    // may take up to that many times the fewest presses.
    void weigh(uint32_t weight) { weight_ = weight; }
    // The guess depends on the board alone, not on the figure's cell: it is
    // kept per board (GuessCache), within the budget.
    void guessByBoard() { byBoard_ = true; }

    bool outOfBudget() const { return outOfBudget_; }
    size_t positions() const { return store_.size(); }

private:
    struct Via {
        uint16_t pushed;
        uint8_t direction;
        int8_t choice;
    };
    static constexpr uint32_t noEntry = UINT32_MAX;

    // Best first until `done` says a position taken ends it; returns that
    // position, or noEntry.
    template <class Done>
    uint32_t search(int start, bool guided, Done done);
    void enter(const uint64_t* key, bool isSolved, uint32_t presses, uint32_t pushesLeft,
               uint32_t parent, Via via, bool guided);
    void expand(uint32_t entry, bool guided);
    // The pushes still needed from the board of `key`, shown in `cells_`,
    // kept per board with guessByBoard(); `censusOf()` points to its census,
    // asked for only where the guess must be worked out.
    template <class CensusOf>
    uint32_t pushesLeftOf(const uint64_t* key, bool isSolved, CensusOf censusOf);
    size_t bytes() const;
    std::vector<Step> pathTo(uint32_t entry, int start);

    const Grid& grid_;
    const SearchOptions& options_;
    PushesLeft pushesLeft_;
    size_t bytesElsewhere_, positionsElsewhere_;
    PositionCodec codec_;
    StateStore store_;  // a board and the figure's cell
    Walk walk_;
    Walk nearest_;  // to the piece nearest the figure after a push
    std::vector<int> cells_;
    Census census_, nextCensus_;
    std::vector<uint64_t> key_, boardKey_;
    bool byBoard_ = false;
    GuessCache guesses_;
    bool outOfBudget_ = false;
    uint32_t mustBeat_ = UINT32_MAX;
    size_t mostPushesFromOne_ = 0;  // the most entries one expansion can add
    uint32_t weight_ = 1;
    size_t priority(uint32_t entry) const { return presses_[entry] + size_t{weight_} * guess_[entry]; }
    // The dead end search keeps the cheapest push into a hopeless position.
    uint32_t deadEndBest_ = UINT32_MAX;

    // Per entry: the presses to it, the guess from it, the entry before it
    // and the push from there, and the flags below.
    BlockArray<uint32_t> presses_, guess_, parent_;
    BlockArray<Via> via_;
    BlockArray<uint8_t> flags_;
    enum : uint8_t { solvedFlag = 1, expandedFlag = 2 };
    // Entries by presses plus guess, one bucket per total; the lowest total
    // entered since the last look.
    Buckets buckets_;
    size_t lowest_ = 0;
};
