#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// An array that grows and shrinks only at its end, a block of
// 2^blockBits elements at a time. Nothing it holds ever moves, so growing
// never needs the old and the new copy at once: its memory is the sum of its
// blocks, which keeps a search within its budget. Blocks once taken are kept
// for reuse.
template <class T, int blockBits = 16>
class BlockArray {
public:
    void push_back(const T& value)
    {
        if (size_ == blocks_.size() * blockSize) blocks_.emplace_back(new T[blockSize]);
        (*this)[size_++] = value;
    }
    void pop_back() { --size_; }
    T& back() { return (*this)[size_ - 1]; }
    bool empty() const { return size_ == 0; }
    T& operator[](size_t index) { return blocks_[index >> blockBits][index & (blockSize - 1)]; }
    const T& operator[](size_t index) const
    {
        return blocks_[index >> blockBits][index & (blockSize - 1)];
    }
    size_t size() const { return size_; }
    size_t bytes() const { return blocks_.size() * blockSize * sizeof(T); }

private:
    static constexpr size_t blockSize = size_t{1} << blockBits;
    std::vector<std::unique_ptr<T[]>> blocks_;
    size_t size_ = 0;
};

// The positions still to look at in a best-first search, by their guess:
// one stack per guess, in blocks of 4 Ki.
using Buckets = std::vector<BlockArray<uint32_t, 12>>;

// Counted alike on every machine, so that a search gives up at the same
// position in the page as in zenk-solve: the blocks, and a fixed 32 bytes for
// each stack's own bookkeeping.
inline size_t bytesOf(const Buckets& buckets)
{
    size_t bytes = buckets.size() * 32;
    for (const auto& bucket : buckets) bytes += bucket.bytes();
    return bytes;
}
