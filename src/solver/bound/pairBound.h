#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/model/census.h"
#include "solver/bound/pairRules.h"
#include "solver/bound/pushDistances.h"

// The fewest pushes that could clear the visible pieces, at least, from how
// they must pair up. Every visible piece meets a partner, falls into a hole
// or leaves the visible board. The pushes two pieces take to meet are
// pushes of those two alone, so the cheapest way to share all the pieces
// out among pairs, holes and ways off the board (a least-cost matching)
// never overshoots. A disc fills a hole and uses it up, but two discs that
// could each reach a hole could as well meet in it: the matching is no
// cheaper for letting every piece use every hole.
//
// Pieces that merge by choice stand in for any kind that may be picked. A
// piece whose partner is what such merges leave is counted alone, by the
// pushes it takes towards a cell the merging pieces can reach: the merging
// pieces' own pushes are then counted among themselves, and each such piece
// takes two of them. Where no more than two others can be those two, the
// three are counted as one, by the pushes each two of them take to meet.
class PairBound {
public:
    PairBound(const PushDistances& distances, const PairRules& rules);

    // PushDistances::far where the pieces can't all be paired off.
    int operator()(const std::vector<int>& cells, const Census& census) const;

    // The steps the cheapest covers have taken so far: a measure of the time
    // spent on them that is the same on every machine.
    size_t work() const { return work_; }

    // Matchings of at most this many pieces are exact; a larger group
    // counts half of each piece's cheapest pair instead.
    static constexpr int maxMatched = 16;

private:
    // One group of pieces that pair among themselves: the cheapest way to
    // clear them all.
    int cover(const std::vector<int>& cells, const Census& census,
              const std::vector<int>& pieces) const;
    int cheapest(uint32_t covered, int frees) const;
    // The pushes of the pieces `one` and `other` of the group merging by
    // choice and what they leave meeting `met`.
    int three(int met, int one, int other) const;

    const PushDistances& distances_;
    const PairRules& rules_;

    // Scratch for cover: the group, the costs of each piece alone, met by
    // what merges by choice leave, and of two together, and the cheapest
    // cover of what is left, by what is covered and how many more pieces
    // merges by choice can meet, kept for this group only.
    mutable int count_ = 0;
    mutable std::vector<int> alone_, free_, pair_, meet_;
    mutable std::vector<bool> inThree_, chooses_;
    mutable bool anyThree_ = false;  // some piece of the group is met by three as one
    mutable std::vector<int> memo_;
    mutable std::vector<uint32_t> memoStamp_;
    mutable uint32_t stamp_ = 0;
    mutable std::vector<int> group_;
    mutable size_t work_ = 0;
    // Per piece, the later ones it may pair with, the cheapest first: a row
    // of the group's size, partnerEnd_ of them in use.
    mutable std::vector<int> partners_, partnerEnd_;
};
