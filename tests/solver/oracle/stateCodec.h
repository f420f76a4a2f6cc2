#pragma once

#include <cstdint>
#include <vector>

#include "levels/mapFile.h"

// Packs a position of play (the cells that can change and the player's cell)
// into a few 64-bit words, so the search can hash and store millions of them.
//
// Only cells that start as a piece, a hole or floor can ever change: walls,
// PlayerTile and unknown values stay as the file has them, so they are read
// from the board and not stored. Each changing cell takes three bits, which
// hold its value 0 to 7 directly.
class StateCodec {
public:
    explicit StateCodec(const Board& board);

    int words() const { return words_; }

    int cell(const uint64_t* key, int index) const
    {
        const int slot = slots_[index];
        if (slot < 0) return board_.cells[index];
        return static_cast<int>((key[wordOf(slot)] >> shiftOf(slot)) & 7);
    }
    // Only cells that can change are ever written by a push.
    void setCell(uint64_t* key, int index, int value) const
    {
        const int slot = slots_[index];
        uint64_t& word = key[wordOf(slot)];
        word = (word & ~(uint64_t{7} << shiftOf(slot))) |
               (static_cast<uint64_t>(value) << shiftOf(slot));
    }

    int player(const uint64_t* key) const { return static_cast<int>(key[0] & playerMask); }
    void setPlayer(uint64_t* key, int index) const
    {
        key[0] = (key[0] & ~playerMask) | static_cast<uint64_t>(index);
    }

    // The level as loaded, with the player on `playerIndex`.
    std::vector<uint64_t> encode(int playerIndex) const;
    // A whole board `cells` with the player on `playerIndex`, into `key`.
    void encode(const std::vector<int>& cells, int playerIndex, std::vector<uint64_t>& key) const;
    // The whole board of a position, into `cells`.
    void decode(const uint64_t* key, std::vector<int>& cells) const;

    // The player field holds values below this (a cell index, or one the
    // search gives a meaning of its own).
    static constexpr int playerValues = 1 << 18;

private:
    // The player's cell takes the low 18 bits of the first word, the room of
    // six cells; cells never straddle two words (21 to a word).
    static constexpr uint64_t playerMask = (uint64_t{1} << 18) - 1;
    static constexpr int playerSlots = 6;
    static int wordOf(int slot) { return (slot + playerSlots) / 21; }
    static int shiftOf(int slot) { return (slot + playerSlots) % 21 * 3; }

    const Board& board_;
    std::vector<int> slots_;  // per cell: its slot in the key, or -1 if fixed
    std::vector<int> changing_;  // per slot: its cell
    int words_ = 1;
};
