#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// An array that only grows at its end, a block of 64 Ki elements at a time.
// Nothing it holds ever moves, so growing never needs the old and the new
// copy at once: its memory is the sum of its blocks, which keeps a search
// within its budget.
template <class T>
class BlockArray {
public:
    void push_back(const T& value)
    {
        if (size_ % blockSize == 0) blocks_.emplace_back(new T[blockSize]);
        blocks_.back()[size_ % blockSize] = value;
        ++size_;
    }
    T& operator[](size_t index) { return blocks_[index / blockSize][index % blockSize]; }
    const T& operator[](size_t index) const { return blocks_[index / blockSize][index % blockSize]; }
    size_t size() const { return size_; }
    size_t bytes() const { return blocks_.size() * blockSize * sizeof(T); }
    void clear()
    {
        blocks_.clear();
        size_ = 0;
    }

private:
    static constexpr size_t blockSize = size_t{1} << 16;
    std::vector<std::unique_ptr<T[]>> blocks_;
    size_t size_ = 0;
};
