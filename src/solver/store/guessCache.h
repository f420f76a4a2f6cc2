#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The last guess worked out for each of a number of boards, one slot per
// hash, the newer board taking the slot. A search for the fewest presses
// reaches the same board from many positions (pushes of two pieces in
// either order), and most are looked at only to be found too dear: kept
// here, the guess for such a board is worked out once. A board is known by
// its whole key, so a slot never answers for another board. It holds no
// slot until the search first grows it, then doubles, emptied, as the search
// grows, within a share of the search's budget.
class GuessCache {
public:
    explicit GuessCache(int words);

    // The guess kept for the board `key` (of `words` words), or false.
    bool find(const uint64_t* key, uint32_t& guess) const;
    void keep(const uint64_t* key, uint32_t guess);

    // Takes its first slots, or doubles, emptied, where it has fewer than
    // four for each of `positions`, up to its most slots, while it then
    // takes no more than `mostBytes`.
    void growFor(size_t positions, size_t mostBytes);

    size_t slots() const { return guesses_.size(); }
    size_t bytes() const { return bytesOf(guesses_.capacity()); }

    static constexpr int firstSlotBits = 12;
    static constexpr int mostSlotBits = 20;

private:
    size_t bytesOf(size_t slots) const
    {
        return slots * (static_cast<size_t>(words_) * sizeof(uint64_t) + sizeof(uint32_t));
    }
    size_t slotOf(const uint64_t* key) const;
    void resize(size_t slots);

    int words_;
    std::vector<uint64_t> keys_;   // words_ per slot
    std::vector<uint32_t> guesses_;  // emptySlot where the slot holds none
    static constexpr uint32_t emptySlot = UINT32_MAX - 1;
};
