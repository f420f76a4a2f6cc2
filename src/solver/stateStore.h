#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Every position the search has seen, each once, numbered in the order they
// were added (which is breadth-first order). The keys sit end to end in one
// array and an open-addressing table of numbers finds them again.
class StateStore {
public:
    explicit StateStore(int words);

    // Adds the key unless it is already stored. Returns its number and
    // whether it was new. Pointers from key() do not survive an insert.
    std::pair<uint32_t, bool> insert(const uint64_t* key);

    const uint64_t* key(uint32_t number) const { return &keys_[size_t{number} * words_]; }
    size_t size() const { return count_; }

private:
    uint64_t hash(const uint64_t* key) const;
    bool equal(uint32_t number, const uint64_t* key) const;
    void grow();

    int words_;
    size_t count_ = 0;
    std::vector<uint64_t> keys_;
    // Per slot: the low half of the key's hash above the state number + 1,
    // or 0 for a free slot. Comparing the hash halves first spares most
    // visits to the keys themselves.
    std::vector<uint64_t> table_;
};
