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
class Buckets {
public:
    void push(size_t guess, uint32_t value)
    {
        if (guess >= stacks_.size()) stacks_.resize(guess + 1);
        Stack& stack = stacks_[guess];
        const size_t before = stack.bytes();
        stack.push_back(value);
        blockBytes_ += stack.bytes() - before;
    }
    // The last pushed with this guess, taken off its stack.
    uint32_t pop(size_t guess)
    {
        const uint32_t value = stacks_[guess].back();
        stacks_[guess].pop_back();
        return value;
    }
    bool empty(size_t guess) const { return stacks_[guess].empty(); }
    // One past the largest guess yet.
    size_t size() const { return stacks_.size(); }
    // Counted alike on every machine, so that a search gives up at the same
    // position in the page as in zenk-solve: the blocks, and a fixed 32
    // bytes for each stack's own bookkeeping. Kept as the stacks grow, as a
    // search asks for it at every position.
    size_t bytes() const { return stacks_.size() * 32 + blockBytes_; }

private:
    using Stack = BlockArray<uint32_t, 12>;
    std::vector<Stack> stacks_;
    size_t blockBytes_ = 0;
};
