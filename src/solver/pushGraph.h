#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/blockArray.h"
#include "solver/board.h"
#include "solver/search.h"
#include "solver/stateCodec.h"
#include "solver/stateStore.h"
#include "solver/walk.h"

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
// alone; the fewest presses are worked out on them afterwards
// (fewestPresses.h). Position 0 is the start.
class PushGraph {
public:
    PushGraph(const Board& board, const SearchOptions& options);

    // Stores every position that can be reached from the player on `start`
    // and the pushes between them, or, with `untilSolved`, stops at the
    // first solved one. Stops early, incomplete, at the options' budget.
    void explore(int start, bool untilSolved);

    // After explore: the fewest pushes from each position to a solved one.
    void measureToSolved();

    const Board& board() const { return board_; }
    size_t size() const { return store_.size(); }
    bool complete() const { return complete_; }
    bool enclosed() const { return enclosed_; }
    bool anySolved() const { return anySolved_; }
    bool solved(uint32_t position) const { return solved_[position] != 0; }
    void boardOf(uint32_t position, std::vector<int>& cells) const
    {
        codec_.decode(store_.key(position), cells);
    }
    // The pushes out of a position, as indexes into push(); none out of a
    // solved position or one not yet explored.
    size_t firstPush(uint32_t position) const
    {
        return position < pushStart_.size() ? pushStart_[position] : pushes_.size();
    }
    size_t endPush(uint32_t position) const
    {
        return position + 1 < pushStart_.size() ? pushStart_[position + 1] : pushes_.size();
    }
    const Push& push(size_t index) const { return pushes_[index]; }

    static constexpr uint32_t noWay = UINT32_MAX;
    uint32_t pushesToSolved(uint32_t position) const { return toSolved_[position]; }
    bool canBeSolved(uint32_t position) const { return toSolved_[position] != noWay; }
    size_t deadEnds() const;

    // What the graph takes, counting what measureToSolved will need.
    size_t bytes() const;

private:
    bool overBudget() const;
    void expand(uint32_t position);
    // Stores the position after a push from `from` that leaves `value` on
    // `beyond` and the figure on `pushed`; `piecesLeft` are the visible
    // pieces but any on `beyond`. cells_ holds the board after the push but
    // for `beyond`.
    void addPush(uint32_t from, Direction direction, int pushed, int beyond, int value,
                 int choice, int piecesLeft);

    const Board& board_;
    const SearchOptions& options_;
    StateCodec codec_;
    StateStore store_;
    Walk area_, nextArea_;
    std::vector<bool> edgeCell_;  // per cell: on the grid's edge
    std::vector<bool> seenCell_;  // per cell: on the visible 14 x 10 board

    BlockArray<uint8_t> solved_;        // per position
    BlockArray<uint32_t> pushStart_;    // per explored position
    BlockArray<Push> pushes_;
    std::vector<uint32_t> toSolved_;    // per position, after measureToSolved

    std::vector<int> cells_;            // scratch: the board being expanded
    std::vector<uint64_t> key_;         // scratch: the next position's key
    bool untilSolved_ = false;
    bool complete_ = true;
    bool enclosed_ = true;
    bool anySolved_ = false;
    bool stop_ = false;
};
