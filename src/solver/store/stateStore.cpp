/*
 * Numbers keys as they arrive and finds them by linear probing. insert and find walk the table
 * from the slot the hash gives until they meet the key or a free slot; a free slot proves the key
 * is absent, because no entry is ever removed. A new key goes to the end of the last block and its
 * number into that free slot. grow runs before the table gets too full, so a walk has a free slot
 * to end at.
 */
#include "solver/store/stateStore.h"

#include <algorithm>

#include "solver/store/keyHash.h"

StateStore::StateStore(int words) : words_(words), table_(1 << 12, 0) {}

uint64_t StateStore::hash(const uint64_t* key) const { return hashKey(key, words_); }

bool StateStore::equal(uint32_t number, const uint64_t* key) const
{
    const uint64_t* stored = this->key(number);
    for (int i = 0; i < words_; ++i)
        if (stored[i] != key[i]) return false;
    return true;
}

size_t StateStore::bytes() const
{
    return blocks_.size() * keysPerBlock * words_ * sizeof(uint64_t) +
           table_.size() * sizeof(uint64_t);
}

size_t StateStore::bytesWithin(size_t inserts) const
{
    const size_t blockBytes = size_t{keysPerBlock} * words_ * sizeof(uint64_t);
    // Rounded up to whole blocks: 4000 keys and 100 inserts need (4100 + 4095) / 4096 = 2 blocks.
    const size_t blocksThen = (count_ + inserts + keysPerBlock - 1) / keysPerBlock;
    size_t more = (blocksThen > blocks_.size() ? blocksThen - blocks_.size() : 0) * blockBytes;
    // Where the table doubles, at the last doubling it holds the table of
    // half the size and the new one together.
    size_t slots = table_.size();
    while ((count_ + inserts) * 4 > slots * 3) slots *= 2;
    // Going from 4096 slots to 16384, the last doubling holds 8192 and 16384 together; less the
    // 4096 that bytes() already counts, that is 20480 more.
    if (slots > table_.size()) more += (slots + slots / 2 - table_.size()) * sizeof(uint64_t);
    return bytes() + more;
}

namespace {

// The high half of the hash picks the slot, the low half tells keys apart.
size_t slotOf(uint64_t hash, size_t mask) { return (hash >> 32) & mask; }
// The 1 added keeps number 0 apart from a free slot even when the low half of its hash is 0.
uint64_t entry(uint64_t hash, uint32_t number) { return hash << 32 | (uint64_t{number} + 1); }
uint32_t numberOf(uint64_t entry) { return static_cast<uint32_t>(entry) - 1; }

}  // namespace

uint32_t StateStore::find(const uint64_t* key) const
{
    const size_t mask = table_.size() - 1;
    const uint64_t h = hash(key);
    for (size_t slot = slotOf(h, mask);; slot = (slot + 1) & mask) {
        const uint64_t found = table_[slot];
        if (found == 0) return noWay;
        if (found >> 32 == (h & 0xFFFFFFFFu) && equal(numberOf(found), key))
            return numberOf(found);
    }
}

std::pair<uint32_t, bool> StateStore::insert(const uint64_t* key)
{
    // Growing comes first because the mask and the slot below belong to one table size. A key that
    // turns out to be stored already can set it off too.
    if (mustGrow(count_ + 1)) grow();
    const size_t mask = table_.size() - 1;
    const uint64_t h = hash(key);
    for (size_t slot = slotOf(h, mask);; slot = (slot + 1) & mask) {
        const uint64_t found = table_[slot];
        if (found == 0) {
            const auto number = static_cast<uint32_t>(count_++);
            table_[slot] = entry(h, number);
            // Numbers run without gaps, so number 4096 opens the second block and the last block
            // is the one that takes the new key.
            if (number % keysPerBlock == 0)
                blocks_.emplace_back(new uint64_t[size_t{keysPerBlock} * words_]);
            std::copy(key, key + words_, &blocks_.back()[size_t{number % keysPerBlock} * words_]);
            peak_ = std::max(peak_, bytes());
            return {number, true};
        }
        if (found >> 32 == (h & 0xFFFFFFFFu) && equal(numberOf(found), key))
            return {numberOf(found), false};
    }
}

void StateStore::grow()
{
    std::vector<uint64_t> bigger(table_.size() * 2, 0);
    const size_t mask = bigger.size() - 1;
    for (uint64_t found : table_) {
        if (found == 0) continue;
        // The entry holds only the low half of the hash, and the slot comes from the high half, so
        // the key is hashed again.
        size_t slot = slotOf(hash(key(numberOf(found))), mask);
        while (bigger[slot] != 0) slot = (slot + 1) & mask;
        bigger[slot] = found;
    }
    // Both tables are held until here.
    peak_ = std::max(peak_, bytes() + bigger.size() * sizeof(uint64_t));
    table_.swap(bigger);
}
