#include "solver/pairBound.h"

#include <algorithm>

#include "solver/cutNoPairing.h"

namespace {

constexpr int far = PushDistances::far;

int add(int a, int b) { return std::min(far, a + b); }

}  // namespace

PairBound::PairBound(const PushDistances& distances, const PairRules& rules)
    : distances_(distances), rules_(rules), memo_(size_t{1} << maxMatched),
      memoStamp_(size_t{1} << maxMatched, 0)
{
}

int PairBound::operator()(const std::vector<int>& cells, const Census& census) const
{
    const Grid& grid = distances_.grid();
    // Pieces that merge by choice on the board tie every kind they can stand
    // in for into one group; the other kinds pair off each on its own.
    bool choosersSeen = false;
    for (int piece : census.pieces)
        choosersSeen = choosersSeen || (grid.visible(piece) && rules_.chooser[cells[piece]]);
    int total = 0;
    for (int kind = 0; kind <= 4; ++kind) {
        // Kinds 0 to 3 on their own; 4: the group tied by merges by choice.
        std::vector<int>& group = group_;
        group.clear();
        for (int piece : census.pieces) {
            if (!grid.visible(piece)) continue;
            const int its = cells[piece];
            const bool tied = choosersSeen && !rules_.keepsApart[its];
            if (kind == 4 ? tied : its == kind && !tied) group.push_back(piece);
        }
        if (group.empty()) continue;
        total = add(total, cover(cells, census, group));
    }
    return total;
}

int PairBound::cover(const std::vector<int>& cells, const Census& census,
                     const std::vector<int>& pieces) const
{
    const Grid& grid = distances_.grid();
    const int n = static_cast<int>(pieces.size());
    int choosers = 0;
    for (int piece : census.pieces) choosers += rules_.chooser[cells[piece]];
    alone_.assign(n, far);
    for (int i = 0; i < n; ++i) {
        const int piece = pieces[i], kind = cells[piece];
        int& best = alone_[i];
        best = distances_.offBoard(piece);
        if (rules_.hole[kind])
            for (int hole : census.holes) best = std::min(best, distances_.toCell(piece, hole));
        const int otherChoosers = choosers - rules_.chooser[kind];
        for (int other : census.pieces) {
            if (other == piece) continue;
            const int itsKind = cells[other];
            // A partner that never has to go: the pushes on the way to it.
            const bool unseen = !grid.visible(other) && rules_.merge[kind][itsKind];
            // What a merge by choice of two other pieces leaves.
            const bool chosen =
                rules_.chooser[itsKind] && rules_.partner[kind][itsKind] && otherChoosers >= 2;
            if (unseen || chosen) best = std::min(best, distances_.toward(piece, other));
        }
    }
    pair_.assign(static_cast<size_t>(n) * n, far);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const int one = pieces[i], other = pieces[j];
            const int a = cells[one], b = cells[other];
            if (!rules_.partner[a][b] && !rules_.partner[b][a]) continue;
            // Two that merge by choice leave a piece that must still go on.
            if (rules_.merge[a][b] && rules_.chooser[a] &&
                !mergeByChoiceGoesOn(distances_, rules_, cells, census, one, other))
                continue;
            pair_[i * n + j] = pair_[j * n + i] = distances_.meeting(one, other);
        }
    if (n > maxMatched) {
        // Each pair's pushes shared half and half between its two pieces.
        int twice = 0;
        for (int i = 0; i < n; ++i) {
            int cheapestShare = 2 * std::min(alone_[i], far / 2);
            for (int j = 0; j < n; ++j)
                if (j != i) cheapestShare = std::min(cheapestShare, pair_[i * n + j]);
            twice = add(twice, cheapestShare);
        }
        return twice >= far ? far : (twice + 1) / 2;
    }
    count_ = n;
    if (++stamp_ == 0) {
        std::fill(memoStamp_.begin(), memoStamp_.end(), 0);
        stamp_ = 1;
    }
    return cheapest(0);
}

int PairBound::cheapest(uint32_t covered) const
{
    // The first piece not yet covered goes alone or with a later one.
    int first = 0;
    while (first < count_ && (covered & (1u << first))) ++first;
    if (first == count_) return 0;
    if (memoStamp_[covered] == stamp_) return memo_[covered];
    const uint32_t with = covered | (1u << first);
    int best = add(alone_[first], cheapest(with));
    for (int other = first + 1; other < count_; ++other) {
        const int cost = pair_[first * count_ + other];
        if (cost < best && !(covered & (1u << other)))
            best = std::min(best, add(cost, cheapest(with | (1u << other))));
    }
    memoStamp_[covered] = stamp_;
    memo_[covered] = best;
    return best;
}
