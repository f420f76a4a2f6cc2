#pragma once

#include <cstdint>
#include <vector>

#include "levels/mapFile.h"

// Packs a position of play into as few 64-bit words as it can, so that the
// search stores millions of them: the figure's cell, then one bit for each
// cell that can change (those that start as a piece, a hole or floor) saying
// whether it holds anything but floor, then the value of each such cell in
// turn, three bits each. No push ever adds a cell that isn't floor (a piece
// moves, or goes with another or into a hole), so room for as many values as
// the level starts with is enough. An open room of 96 cells with a dozen
// pieces takes three words.
class PositionCodec {
public:
    explicit PositionCodec(const Board& board);

    int words() const { return words_; }

    // The figure's field holds values below 2^playerBits: a cell's number,
    // or one the search gives a meaning of its own, up to twice the cells.
    int player(const uint64_t* key) const
    {
        return static_cast<int>(key[0] & ((uint64_t{1} << playerBits_) - 1));
    }

    // A whole board `cells`, which the level as loaded can reach, with the
    // figure on `playerIndex`, into `key`.
    void encode(const std::vector<int>& cells, int playerIndex, std::vector<uint64_t>& key) const;
    // The whole board of a position, into `cells`.
    void decode(const uint64_t* key, std::vector<int>& cells) const;

private:
    const Board& board_;
    std::vector<int> changing_;  // the cells that can change, in order
    int playerBits_ = 1;
    int words_ = 1;
};
