#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "solver/model/noWay.h"

// Every position the search has seen, each once, numbered in the order they
// were added. The keys sit end to end in blocks of a fixed size, which never
// move once written, and an open-addressing table of numbers finds them
// again. So what the store takes grows in even steps, with no copy of all
// it holds on the way: the search can stop at a budget and keep to it.
class StateStore {
public:
    explicit StateStore(int words);

    // Adds the key unless it is already stored. Returns its number and
    // whether it was new.
    std::pair<uint32_t, bool> insert(const uint64_t* key);
    // The key's number, or noWay when it is not stored.
    uint32_t find(const uint64_t* key) const;

    const uint64_t* key(uint32_t number) const
    {
        return &blocks_[number / keysPerBlock][size_t{number % keysPerBlock} * words_];
    }
    size_t size() const { return count_; }
    int words() const { return words_; }

    // The bytes the store holds now, and the most it can hold while the next
    // `inserts` inserts run: where the table doubles on the way, the old and
    // the new table at once. The most it held since resetPeak, for the tests.
    size_t bytes() const;
    size_t bytesWithin(size_t inserts) const;
    size_t peakBytes() const { return peak_; }
    void resetPeak() { peak_ = bytes(); }

private:
    static constexpr uint32_t keysPerBlock = 4096;

    uint64_t hash(const uint64_t* key) const;
    bool equal(uint32_t number, const uint64_t* key) const;
    void grow();
    // Filled to three quarters at most: the hash halves stored in the table
    // keep a longer run of slots cheap to look through.
    bool mustGrow(size_t count) const { return count * 4 > table_.size() * 3; }

    int words_;
    size_t count_ = 0;
    std::vector<std::unique_ptr<uint64_t[]>> blocks_;
    // Per slot: the low half of the key's hash above the state number + 1,
    // or 0 for a free slot. Comparing the hash halves first spares most
    // visits to the keys themselves.
    std::vector<uint64_t> table_;
    size_t peak_ = 0;
};
