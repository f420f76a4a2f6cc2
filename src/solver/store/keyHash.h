#pragma once

#include <cstdint>

// A hash of a packed position's `words` 64-bit words, for the tables that
// find positions and boards again.
inline uint64_t hashKey(const uint64_t* key, int words)
{
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < words; ++i) {
        h ^= key[i];
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    return h;
}
