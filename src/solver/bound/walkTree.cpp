#include "solver/bound/walkTree.h"

#include <algorithm>

#include "rules/cellKind.h"

namespace {

// 400 cells make tables of 320 KB each.
constexpr int tableLimit = 400;
constexpr uint16_t apart = UINT16_MAX;

}  // namespace

WalkTree::WalkTree(const Grid& grid) : grid_(grid), number_(grid.cellCount(), -1)
{
    const std::vector<int>& cells = grid.board().cells;
    std::vector<int> cellOf;
    for (int cell = 0; cell < grid.cellCount(); ++cell)
        if (cells[cell] != Wall) {
            number_[cell] = numbered_++;
            cellOf.push_back(cell);
        }
    if (numbered_ > tableLimit) return;
    const size_t n = static_cast<size_t>(numbered_);
    // The fewest steps between cells, over every cell that isn't wall: a
    // hole may be filled, and a piece pushed out of the way.
    std::vector<uint16_t> steps(n * n, apart);
    std::vector<int> queue;
    for (size_t from = 0; from < n; ++from) {
        uint16_t* row = &steps[from * n];
        row[from] = 0;
        queue.assign(1, cellOf[from]);
        for (size_t head = 0; head < queue.size(); ++head) {
            const int at = queue[head];
            for (Direction direction : allDirections) {
                const int to = grid.next(at, direction);
                if (to < 0 || number_[to] < 0 || row[number_[to]] != apart) continue;
                row[number_[to]] = static_cast<uint16_t>(row[number_[at]] + 1);
                queue.push_back(to);
            }
        }
    }
    // Between the cells beside two cells: the nearest two.
    besideApart_.assign(n * n, apart);
    for (size_t one = 0; one < n; ++one)
        for (size_t other = 0; other < n; ++other) {
            uint16_t best = apart;
            for (Direction a : allDirections) {
                const int nearOne = grid.next(cellOf[one], a);
                if (nearOne < 0 || number_[nearOne] < 0) continue;
                for (Direction b : allDirections) {
                    const int nearOther = grid.next(cellOf[other], b);
                    if (nearOther < 0 || number_[nearOther] < 0) continue;
                    best = std::min(best, steps[static_cast<size_t>(number_[nearOne]) * n +
                                                number_[nearOther]]);
                }
            }
            besideApart_[one * n + other] = best;
        }
}

uint32_t WalkTree::operator()(const std::vector<int>& cells, const Census& census) const
{
    if (besideApart_.empty()) return 0;
    pieces_.clear();
    // A piece with no side to stand on is never cleared, which the cuts
    // tell; it joins no tree here.
    for (int piece : census.pieces)
        if (grid_.visible(piece) && isPiece(cells[piece]) &&
            besideApart_[static_cast<size_t>(number_[piece]) * numbered_ + number_[piece]] != apart)
            pieces_.push_back(number_[piece]);
    const size_t count = pieces_.size();
    if (count < 2) return 0;
    // Prim's: the tree grows by the piece nearest to it.
    cheapest_.assign(count, UINT32_MAX);
    joined_.assign(count, false);
    cheapest_[0] = 0;
    uint32_t total = 0;
    for (size_t added = 0; added < count; ++added) {
        size_t next = count;
        for (size_t i = 0; i < count; ++i)
            if (!joined_[i] && (next == count || cheapest_[i] < cheapest_[next])) next = i;
        // Pieces whose sides no walk joins: the board can't be cleared, and
        // the tree counts what it can.
        if (cheapest_[next] != UINT32_MAX && cheapest_[next] != apart) total += cheapest_[next];
        joined_[next] = true;
        const uint16_t* row = &besideApart_[static_cast<size_t>(pieces_[next]) * numbered_];
        for (size_t i = 0; i < count; ++i)
            if (!joined_[i]) cheapest_[i] = std::min(cheapest_[i], uint32_t{row[pieces_[i]]});
    }
    return total;
}
