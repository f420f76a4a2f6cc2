#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "solver/store/blockArray.h"
#include "solver/model/grid.h"
#include "solver/model/noWay.h"
#include "solver/bound/pushBound.h"
#include "solver/solve.h"
#include "solver/store/positionCodec.h"
#include "solver/store/stateStore.h"
#include "solver/model/walk.h"

// One push from a position: the piece on `pushed` goes one cell in
// `direction`, the player steps onto `pushed`, and the position `to` follows.
struct Push {
    uint32_t to;
    uint16_t pushed;
    uint8_t direction;
    int8_t choice;  // the kind picked at a merge by choice, or -1
};

// The positions of a level counted after each push: a board and every cell
// the figure can walk to from where the push left it, stored as the board
// and the smallest of those cells. Walking changes nothing on the board, so
// whether a level can still be cleared is a question about these positions
// alone; the fewest presses are worked out afterwards (fewestPresses.h).
// Position 0 is the start.
class PushGraph {
public:
    // With `prune`, a position from which the bound says the board can't be
    // cleared is stored but not explored: where nothing can reach the grid's
    // edge anyway, that changes no answer.
    PushGraph(const Grid& grid, const SearchOptions& options, const PushBound* prune);

    // Breadth first, every position that can be reached from the player on
    // `start` and the pushes between them.
    void explore(int start);
    // Best first by the order set (orderBy), until the first solved
    // position, or every position when none is. Only the push into each
    // position is kept, for solution().
    void findSolved(int start);
    // The same search in slices, so that several can take turns: begun with
    // startFinding, then findMore expands up to `expansions` positions and
    // says whether the search has ended (a solved position, every position
    // seen, or the budget spent: anySolved() and complete() tell which). One
    // the budget ended goes on where it stopped if called again with a
    // larger budget in its options.
    void startFinding(int start);
    bool findMore(size_t expansions, size_t order = 0);

    // How findSolved orders the positions still to look at: by the bound
    // weighed `boundWeight` times plus the pushes made, the fewest pieces
    // left first among equals; or, `piecesFirst`, by the pieces left before
    // anything, so that the search takes each merge or sink it finds and
    // goes on from there, back to boards of more pieces only where the
    // fewer lead nowhere.
    struct Order {
        uint32_t boundWeight = 3;
        bool piecesFirst = false;
    };
    void orderBy(Order order) { orders_.assign(1, order); }
    // Several orders over one store, which take turns (findMore's `order`,
    // an index into these): each keeps every position stored waiting in a
    // queue of its own, and a position one of them has expanded is passed
    // over by the others. So the orders share what each finds, and where the
    // level can't be cleared, the positions are seen once in all.
    void orderBy(std::vector<Order> orders)
    {
        if (!orders.empty()) orders_ = std::move(orders);
    }
    // After findSolved found a solved position: the presses that reach it.
    std::vector<Step> solution() const;

    // After explore: the fewest pushes from each position to a solved one.
    void measureToSolved();
    // After measureToSolved: presses that clear the level in the fewest
    // pushes, or none where it can't be cleared.
    std::vector<Step> fewestPushes() const;

    size_t size() const { return store_.size(); }
    bool complete() const { return complete_; }
    bool enclosed() const { return enclosed_; }
    bool anySolved() const { return anySolved_; }
    bool solved(uint32_t position) const { return state_[position] == solvedState; }
    // The position of the board `cells` with the figure on `cell` after a
    // push, or noWay when it was never stored.
    uint32_t find(const std::vector<int>& cells, int cell, bool isSolved);
    // The pushes out of a position, as indexes into push().
    size_t firstPush(uint32_t position) const
    {
        return position < pushStart_.size() ? pushStart_[position] : pushes_.size();
    }
    size_t endPush(uint32_t position) const
    {
        return position + 1 < pushStart_.size() ? pushStart_[position + 1] : pushes_.size();
    }
    const Push& push(size_t index) const { return pushes_[index]; }

    uint32_t pushesToSolved(uint32_t position) const { return toSolved_[position]; }
    size_t deadEnds() const;
    // A start the figure stands on but can't step back onto may have a step
    // off it into a position that can no longer be solved.
    bool stepOffStartIsDeadEnd() const;

    // What the graph takes, counting what measureToSolved will need.
    size_t bytes() const;

private:
    enum : uint8_t { openState, solvedState, hopelessState };

    bool overBudget() const;
    // Each piece pushed four ways, a merge by choice to each of four kinds:
    // the most positions one expansion can add.
    size_t mostPushesFromOne() const { return 16 * size_t{pieceSpan_}; }
    uint32_t orderOf(const Order& ordering, uint32_t bound, int pieces, uint32_t pushes) const
    {
        const uint32_t guess = ordering.boundWeight * bound + pushes;
        if (ordering.piecesFirst)
            return static_cast<uint32_t>(pieces) * guessSpan + std::min(guess, guessSpan - 1);
        return guess * pieceSpan_ + static_cast<uint32_t>(pieces);
    }
    // With the pieces first, the guesses beyond this share the last place.
    static constexpr uint32_t guessSpan = 1024;
    void begin(int start);
    // Puts an open position in every order's queue.
    void wait(uint32_t position);
    void expand(uint32_t position, bool keepPushes);
    // The key of the board in cells_ with the figure on `cell` after a push.
    const uint64_t* keyOf(const std::vector<int>& cells, int cell, bool isSolved, Walk& walk);

    const Grid& grid_;
    const SearchOptions& options_;
    const PushBound* prune_;
    PositionCodec codec_;
    StateStore store_;
    Walk area_, nextArea_;

    // How findSolved reached a position: from which, by which push.
    struct PushInto {
        uint32_t from;  // noWay for the start
        uint16_t pushed;
        uint8_t direction;
        int8_t choice;
    };

    BlockArray<uint8_t> state_;      // per position
    // Per position, when searching best first (findSolved): the bound, the
    // visible pieces left, the pushes made, and whether it was expanded.
    BlockArray<uint32_t> bound_;
    BlockArray<uint16_t> piecesLeft_, pushesMade_;
    BlockArray<uint8_t> expanded_;
    uint32_t pieceSpan_ = 1;
    BlockArray<PushInto> pushedInto_;  // per position, with findSolved
    uint32_t solvedAt_ = noWay;
    BlockArray<uint32_t> pushStart_; // per explored position
    BlockArray<Push> pushes_;
    std::vector<uint32_t> toSolved_; // per position, after measureToSolved
    // Best first: the positions still to explore, in each order, and the
    // lowest place in each that may have positions waiting.
    std::vector<Buckets> waiting_;
    std::vector<size_t> lowest_;

    std::vector<int> cells_;       // scratch: the board being expanded
    Census census_, nextCensus_;   // scratch: its pieces and holes, and after a push
    std::vector<uint64_t> key_;    // scratch: a position's key
    int start_ = 0;
    bool startStands_ = true;  // else position 0 has a key of its own,
    std::vector<uint32_t> stepsOffStart_;  // and these are a step away
    bool complete_ = true;
    bool enclosed_ = true;
    bool anySolved_ = false;
    bool stop_ = false;
    bool untilSolved_ = false;
    std::vector<Order> orders_{Order{}};
};
