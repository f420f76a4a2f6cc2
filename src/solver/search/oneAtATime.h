#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/store/blockArray.h"
#include "solver/model/census.h"
#include "solver/model/grid.h"
#include "solver/model/noWay.h"
#include "solver/store/positionCodec.h"
#include "solver/bound/pushBound.h"
#include "solver/solve.h"
#include "solver/store/stateStore.h"
#include "solver/model/walk.h"

// A search for any solution that takes one piece at a time all the way: each
// move of this search pushes a single piece, and only that piece, until it
// merges with a piece of its kind, goes into a hole or leaves the visible
// board; or until it stands where walls keep it for good (a corner), to be
// met there by a piece moved later, as two pieces that can only meet in a
// corner must be. In an open room most pieces can be taken to a partner like
// that, so the boards this search stores are few (one a piece gone), where
// the search push by push (pushGraph.h) stores every way the pieces can stand
// on the way. It can miss a solution (one where a piece must first make way
// for another), so it only ever says that a board can be solved, never that
// it can't. Boards are taken in the order of the pushes that the bound says
// are left (pushBound.h) plus twice the pieces left, which leans toward the
// boards nearer clearing without going down every board of fewer pieces
// first. The bound also cuts every board that can no longer be cleared.
class OneAtATime {
public:
    OneAtATime(const Grid& grid, const PushBound& bound, const SearchOptions& options);

    // Begun from the level as loaded with the figure on `start`; then each
    // findMore takes up to `boards` stored boards in turn and says whether
    // the search has ended: a solution found (anySolved), every board taken
    // without one, or the budget in the options spent.
    void startFinding(int start);
    bool findMore(size_t boards);

    bool anySolved() const { return solvedAt_ != noWay; }
    // The presses of the solution found, played from the level as loaded.
    std::vector<Step> solution() const;

    size_t size() const { return store_.size(); }
    // The cells walked so far, each walk of the figure counting the cells it
    // reached: what the search's time goes on.
    size_t work() const { return work_; }
    size_t bytes() const;

private:
    // One push of a move, as the solution needs it.
    struct PushOf {
        uint16_t pushed;
        uint8_t direction;
        int8_t choice;
    };
    // One way the piece being moved has stood, in the walk of its moves.
    struct Stand {
        int cell;       // the piece's
        int figure;     // where the figure stands, having pushed it there
        int from;       // the stand before, or -1
        Direction direction;
    };

    void expand(uint32_t board);
    // Every board that taking the piece on `piece` all the way leads to.
    void movePiece(uint32_t board, int piece);
    // A board reached by the stands up to `last` and the last push in
    // `direction`, with `cells_` showing it; `parked` where the piece is
    // left on a cell it never leaves.
    void reach(uint32_t board, size_t last, Direction direction, int choice, int figure, bool parked = false);

    const Grid& grid_;
    const PushBound& bound_;
    const SearchOptions& options_;
    PositionCodec codec_;
    StateStore store_;
    Walk area_;   // around the piece being moved
    Walk after_;  // after a move
    Census census_;

    // Per board: the board it came from, and where its pushes begin in pushes_.
    BlockArray<uint32_t> cameFrom_;
    BlockArray<uint32_t> firstPush_;
    BlockArray<PushOf> pushes_;
    Buckets waiting_;
    size_t lowest_ = 0;

    std::vector<int> cells_;        // scratch: the board being expanded
    std::vector<uint64_t> key_;     // scratch
    std::vector<Stand> stands_;     // scratch: the piece's walk
    // Scratch: for each cell the piece has stood on in its walk, a bit for
    // each cell of the figure's areas already walked with the piece there,
    // so that a stand whose figure is in one of those is passed over at
    // once.
    std::vector<uint64_t> areasWalked_;
    // Per cell: a piece pushed there never moves again, whatever else moves.
    // A move may end with the piece parked on such a cell, to be met there by
    // a piece moved later, as a piece in a corner is.
    std::vector<bool> stuckForGood_;
    size_t wordsPerCell_ = 0;
    int start_ = 0;
    uint32_t solvedAt_ = noWay;
    size_t work_ = 0;
    bool ended_ = false;
};
