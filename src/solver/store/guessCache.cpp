/*
 * Each key has just one slot, named by its hash: find compares the whole key there, and keep
 * overwrites whatever the slot held. Until growFor has made the first slots, find misses and keep
 * drops its guess.
 */
#include "solver/store/guessCache.h"

#include <algorithm>

#include "solver/store/keyHash.h"

GuessCache::GuessCache(int words) : words_(words) {}

void GuessCache::resize(size_t slots)
{
    // The old slots go first: never both at once.
    std::vector<uint64_t>().swap(keys_);
    std::vector<uint32_t>().swap(guesses_);
    keys_.assign(slots * static_cast<size_t>(words_), 0);
    guesses_.assign(slots, emptySlot);
}

size_t GuessCache::slotOf(const uint64_t* key) const
{
    // The mask stands for a remainder only while the slot count is a power of two, which growFor
    // keeps by starting at 4096 and doubling.
    return static_cast<size_t>(hashKey(key, words_)) & (guesses_.size() - 1);
}

bool GuessCache::find(const uint64_t* key, uint32_t& guess) const
{
    if (guesses_.empty()) return false;
    const size_t slot = slotOf(key);
    if (guesses_[slot] == emptySlot) return false;
    const uint64_t* kept = &keys_[slot * static_cast<size_t>(words_)];
    if (!std::equal(key, key + words_, kept)) return false;
    guess = guesses_[slot];
    return true;
}

void GuessCache::keep(const uint64_t* key, uint32_t guess)
{
    if (guesses_.empty()) return;
    const size_t slot = slotOf(key);
    std::copy(key, key + words_, &keys_[slot * static_cast<size_t>(words_)]);
    guesses_[slot] = guess;
}

void GuessCache::growFor(size_t positions, size_t mostBytes)
{
    const size_t wanted = slots() == 0 ? size_t{1} << firstSlotBits : slots() * 2;
    // At 4096 slots, 1024 positions change nothing and 1025 ask for 8192.
    if (slots() > 0 && (positions * 4 <= slots() || wanted > size_t{1} << mostSlotBits)) return;
    if (bytesOf(wanted) <= mostBytes) resize(wanted);
}
