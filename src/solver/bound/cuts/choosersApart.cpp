#include "solver/bound/cuts/choosersApart.h"

#include <array>
#include <cstdint>

namespace {

// Grows `best`, the most pieces no two of which meet, from `taken` pieces
// and those of `left` (`meets`, per piece: a bit for each it can meet); a
// way that can't pass `best` is left.
template <class Meets>
void mostApart(uint32_t left, int taken, const Meets& meets, int& best)
{
    if (taken + __builtin_popcount(left) <= best) return;
    if (left == 0) {
        best = taken;
        return;
    }
    const int first = __builtin_ctz(left);
    const uint32_t others = left & ~(1u << first);
    mostApart(others & ~meets[first], taken + 1, meets, best);
    // Left out, for the sake of pieces it meets; one that meets none is
    // always taken.
    if (others & meets[first]) mostApart(others, taken, meets, best);
}

}  // namespace

int choosersApart(const PushDistances& distances, const PairRules& rules,
                  const std::vector<int>& cells, const Census& census)
{
    constexpr int far = PushDistances::far;
    // Of many, the first stand for all, which counts no more than there are
    // and keeps the search short.
    constexpr int mostLookedAt = 20;
    std::array<int, mostLookedAt> choosers;
    int n = 0;
    for (int piece : census.pieces)
        if (rules.chooser[cells[piece]] && n < mostLookedAt) choosers[n++] = piece;
    std::array<uint32_t, mostLookedAt> meets{};
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (distances.meeting(choosers[i], choosers[j]) < far) {
                meets[i] |= 1u << j;
                meets[j] |= 1u << i;
            }
    int best = 0;
    mostApart((1u << n) - 1, 0, meets, best);
    return best;
}
