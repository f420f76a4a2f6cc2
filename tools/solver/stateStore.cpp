/*
 * Gives each distinct key of words_ 64-bit words a number, in order of first insertion. Keys lie
 * end to end in one array, while a linearly probed hash table holds their numbers. A match needs
 * equal words, so colliding hashes never merge two keys.
 */
#include "stateStore.h"

#include <algorithm>

StateStore::StateStore(int words) : words_(words), table_(1 << 16, 0) {}

uint64_t StateStore::hash(const uint64_t* key) const
{
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < words_; ++i) {
        h ^= key[i];
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    return h;
}

bool StateStore::equal(uint32_t number, const uint64_t* key) const
{
    return std::equal(key, key + words_, this->key(number));
}

std::pair<uint32_t, bool> StateStore::insert(const uint64_t* key)
{
    // Keeps a slot free so that probing ends: with 65536 slots and 32768 keys, the next call
    // doubles the table.
    if ((count_ + 1) * 2 > table_.size()) grow();
    const size_t mask = table_.size() - 1;
    for (size_t slot = hash(key) & mask;; slot = (slot + 1) & mask) {
        if (table_[slot] == 0) {
            const auto number = static_cast<uint32_t>(count_++);
            // Shifted by one because 0 marks an empty slot.
            table_[slot] = number + 1;
            keys_.insert(keys_.end(), key, key + words_);
            return {number, true};
        }
        if (equal(table_[slot] - 1, key)) return {table_[slot] - 1, false};
    }
}

void StateStore::grow()
{
    std::vector<uint32_t> bigger(table_.size() * 2, 0);
    const size_t mask = bigger.size() - 1;
    for (uint32_t entry : table_) {
        if (entry == 0) continue;
        size_t slot = hash(key(entry - 1)) & mask;
        while (bigger[slot] != 0) slot = (slot + 1) & mask;
        bigger[slot] = entry;
    }
    table_.swap(bigger);
}
