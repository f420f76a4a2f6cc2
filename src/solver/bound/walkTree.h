#pragma once

#include <cstdint>
#include <vector>

#include "solver/model/census.h"
#include "solver/model/grid.h"

// The figure's walking that any clearing of a board takes, at least. Every
// visible piece must at some moment have the figure beside it: it is pushed
// from beside it, or a partner is pushed into its cell and the figure ends
// beside it. So the figure's way from here passes beside every piece where
// it stands now, and it is at least a cheapest tree joining the cells
// beside each piece: each step of the way between one piece's side and the
// next is a step of the figure, a press, and the way joins them all. The
// steps are counted on the level's walls as loaded, which never go away, so
// they never count more than the figure takes (a push of another piece on
// the way may carry it round a corner, which is a step like any other).
// Before the tree comes the walk to the first piece, which the search adds.
class WalkTree {
public:
    explicit WalkTree(const Grid& grid);

    // The steps of the cheapest tree joining the cells beside the visible
    // pieces of `cells` (where `census` says they are); 0 on a board too
    // large for the tables.
    uint32_t operator()(const std::vector<int>& cells, const Census& census) const;

private:
    const Grid& grid_;
    // Per cell that isn't wall, its number; and between each two numbered
    // cells, the fewest steps between the cells beside them.
    std::vector<int> number_;
    int numbered_ = 0;
    std::vector<uint16_t> besideApart_;
    // Scratch for the tree: the pieces, and each one's cheapest way into it.
    mutable std::vector<int> pieces_;
    mutable std::vector<uint32_t> cheapest_;
    mutable std::vector<bool> joined_;
};
