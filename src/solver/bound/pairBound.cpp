#include "solver/bound/pairBound.h"

#include <algorithm>
#include <utility>

#include "solver/bound/cuts/cutNoPairing.h"

namespace {

constexpr int far = PushDistances::far;

int add(int a, int b) { return std::min(far, a + b); }

}  // namespace

PairBound::PairBound(const PushDistances& distances, const PairRules& rules)
    : distances_(distances), rules_(rules)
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
        // Kind by kind, those that merge by choice last: a piece pairs only
        // with its own kind or with those, so the cheapest cover, the same
        // in any order, looks at the fewest sets of pieces covered so.
        if (kind == 4)
            std::stable_sort(group.begin(), group.end(), [&](int one, int other) {
                const int a = cells[one], b = cells[other];
                return std::make_pair(rules_.chooser[a], a) < std::make_pair(rules_.chooser[b], b);
            });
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
    int unseenChoosers = 0;
    for (int piece : census.pieces)
        unseenChoosers += !grid.visible(piece) && rules_.chooser[cells[piece]];
    alone_.assign(n, far);
    free_.assign(n, far);
    inThree_.assign(n, false);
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
            if (!grid.visible(other) && rules_.merge[kind][itsKind])
                best = std::min(best, distances_.toward(piece, other));
            // What a merge by choice of two other pieces or more leaves:
            // the pushes on the way to where one of them can go.
            if (rules_.chooser[itsKind] && rules_.partner[kind][itsKind] && otherChoosers >= 2)
                free_[i] = std::min(free_[i], distances_.toward(piece, other));
        }
        // Where no more than three others merge by choice, and all on the
        // board, two of them make what meets it: the three as one.
        inThree_[i] = free_[i] < far && otherChoosers < 4 && unseenChoosers == 0;
    }
    meet_.assign(static_cast<size_t>(n) * n, far);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (j != i) meet_[i * n + j] = distances_.meeting(pieces[i], pieces[j]);
    chooses_.assign(n, false);
    for (int i = 0; i < n; ++i) chooses_[i] = rules_.chooser[cells[pieces[i]]];
    pair_.assign(static_cast<size_t>(n) * n, far);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const int one = pieces[i], other = pieces[j];
            const int a = cells[one], b = cells[other];
            if (!rules_.merge[a][b]) {
                // What a merge by choice leaves meets the other piece; the
                // piece that merges by choice is the one left over from an
                // odd number merging, three at least.
                if (!(rules_.partner[a][b] || rules_.partner[b][a]) || choosers < 3) continue;
            }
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
            int cheapestShare = 2 * std::min({alone_[i], free_[i], far / 2});
            for (int j = 0; j < n; ++j)
                if (j != i) cheapestShare = std::min(cheapestShare, pair_[i * n + j]);
            twice = add(twice, cheapestShare);
        }
        return twice >= far ? far : (twice + 1) / 2;
    }
    anyThree_ = false;
    for (int i = 0; i < n; ++i)
        if (inThree_[i]) {
            free_[i] = far;
            anyThree_ = true;
        }
    // Each piece met by what merges by choice leave takes two of them, so
    // half of them at most are met so; no solution needs more. Its merges by
    // choice make trees whose leaves are the pieces that merge by choice
    // (`choosers`, in sight or not), and whose inner pieces are of their kind
    // again. Leaves paired two by two where their ways join count each push
    // once (pair_); a tree of an odd number keeps one leaf over, which pairs
    // with what the tree's last piece meets. Only a tree of an even number
    // of leaves, two at least, leaves a piece that meets one more for free.
    const int frees = std::min(choosers / 2, n);
    const size_t states = (size_t{1} << n) * static_cast<size_t>(frees + 1);
    if (memo_.size() < states) {
        memo_.resize(states);
        memoStamp_.resize(states, 0);
    }
    // Each piece's partners later in the group, the cheapest first, so that
    // the search for the cheapest cover stops at the first too dear.
    partners_.resize(static_cast<size_t>(n) * n);
    partnerEnd_.resize(n);
    for (int i = 0; i < n; ++i) {
        int* const begin = &partners_[i * n];
        int* end = begin;
        for (int j = i + 1; j < n; ++j)
            if (pair_[i * n + j] < far) *end++ = j;
        std::stable_sort(begin, end, [&](int one, int other) {
            return pair_[i * n + one] < pair_[i * n + other];
        });
        partnerEnd_[i] = static_cast<int>(end - begin);
    }
    count_ = n;
    if (++stamp_ == 0) {
        std::fill(memoStamp_.begin(), memoStamp_.end(), 0);
        stamp_ = 1;
    }
    return cheapest(0, frees);
}

int PairBound::three(int met, int one, int other) const
{
    // The two merge (pushes of theirs alone), and what they leave moves on
    // to meet the third: each two of the three meet on the way, and the
    // three ways together use each push twice at most.
    const int merging = meet_[one * count_ + other];
    const int first = meet_[met * count_ + one], second = meet_[met * count_ + other];
    if (merging >= far || first >= far || second >= far) return far;
    return std::max({merging, first, second, (merging + first + second + 1) / 2});
}

int PairBound::cheapest(uint32_t covered, int frees) const
{
    // The first piece not yet covered goes alone, with a later one, or to
    // meet what merges by choice leave, while such merges are left.
    ++work_;
    if (covered + 1 == 1u << count_) return 0;
    const int first = __builtin_ctz(~covered);
    const size_t state = (static_cast<size_t>(frees) << count_) | covered;
    if (memoStamp_[state] == stamp_) return memo_[state];
    const uint32_t with = covered | (1u << first);
    // The cheapest partner first, so that the dearer ways after it are cut
    // short: a way whose first cost alone reaches the best is left.
    int best = far + 1;  // above any cost, which stops at far
    for (int at = 0; at < partnerEnd_[first]; ++at) {
        const int other = partners_[first * count_ + at];
        const int cost = pair_[first * count_ + other];
        if (cost >= best) break;
        if (!(covered & (1u << other)))
            best = std::min(best, add(cost, cheapest(with | (1u << other), frees)));
    }
    if (frees > 0 && free_[first] < best)
        best = std::min(best, add(free_[first], cheapest(with, frees - 1)));
    if (alone_[first] < best) best = std::min(best, add(alone_[first], cheapest(with, frees)));
    for (int one = first + 1; anyThree_ && frees > 0 && one < count_; ++one)
        for (int other = one + 1; other < count_; ++other) {
            if ((covered & (1u << one)) || (covered & (1u << other))) continue;
            // Which of the three the two merging by choice make a partner for.
            int met = -1;
            if (inThree_[first] && chooses_[one] && chooses_[other]) met = first;
            else if (chooses_[first] && chooses_[other] && inThree_[one]) met = one;
            else if (chooses_[first] && chooses_[one] && inThree_[other]) met = other;
            if (met < 0) continue;
            const int cost = three(met, met == first ? one : first, met == other ? one : other);
            if (cost < best)
                best = std::min(best, add(cost, cheapest(with | (1u << one) | (1u << other), frees - 1)));
        }
    memoStamp_[state] = stamp_;
    memo_[state] = best;
    return best;
}
