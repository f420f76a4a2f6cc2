// The guess of the presses left that the search for the fewest presses
// takes where it is not weighed: the walk to the nearest piece, then at
// least the pushes left and at least a cheapest tree joining the cells
// beside every piece (walkTree.h). At every position the seeded rooms lead
// to, it must never count more than the true fewest presses, found here by
// a plain breadth-first search over the game's rule table, press by press.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "drawnBoard.h"
#include "rules/cellKind.h"
#include "rules/pushRule.h"
#include "seededRooms.h"
#include "solver/bound/pushBound.h"
#include "solver/bound/walkTree.h"
#include "solver/model/census.h"
#include "solver/model/grid.h"
#include "solver/model/walk.h"

namespace {

#ifndef ZENK_DIFFERENTIAL_SHARE
#define ZENK_DIFFERENTIAL_SHARE 1
#endif

constexpr uint32_t never = UINT32_MAX;

// Every position (the board and the figure's exact cell) one press after
// another leads to from the start, by the rule table alone, and the fewest
// presses from each to a board with no piece left.
class PressSpace {
public:
    PressSpace(const Board& board, int start)
        : width_(board.sizeX), height_(board.sizeY)
    {
        add(board.cells, start);
        for (size_t at = 0; at < cells_.size(); ++at) expand(at);
        fewest_.assign(cells_.size(), never);
        std::vector<size_t> queue;
        for (size_t at = 0; at < cells_.size(); ++at)
            if (cleared(at)) {
                fewest_[at] = 0;
                queue.push_back(at);
            }
        for (size_t head = 0; head < queue.size(); ++head)
            for (size_t from : into_[queue[head]])
                if (fewest_[from] == never) {
                    fewest_[from] = fewest_[queue[head]] + 1;
                    queue.push_back(from);
                }
    }

    size_t size() const { return cells_.size(); }
    const std::vector<int>& cells(size_t at) const { return cells_[at]; }
    int figure(size_t at) const { return figure_[at]; }
    uint32_t fewest(size_t at) const { return fewest_[at]; }
    bool cleared(size_t at) const
    {
        return std::none_of(cells_[at].begin(), cells_[at].end(), isPiece);
    }

private:
    // The cell next to `cell` in `direction`, or -1 off the grid.
    int next(int cell, int direction) const
    {
        static const int steps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        const int col = cell % width_ + steps[direction][0], row = cell / width_ + steps[direction][1];
        if (col < 0 || row < 0 || col >= width_ || row >= height_) return -1;
        return row * width_ + col;
    }

    size_t add(const std::vector<int>& cells, int figure)
    {
        std::string key(cells.begin(), cells.end());
        key += static_cast<char>(figure);
        const auto [it, isNew] = index_.emplace(key, cells_.size());
        if (isNew) {
            cells_.push_back(cells);
            figure_.push_back(figure);
            into_.emplace_back();
        }
        return it->second;
    }

    void expand(size_t at)
    {
        if (cleared(at)) return;  // the level ends
        for (int direction = 0; direction < 4; ++direction) {
            std::vector<int> cells = cells_[at];
            const int to = next(figure_[at], direction);
            if (to < 0) continue;
            const int value = cells[to];
            const StepOutcome step = stepOutcome(value);
            if (step == StepOutcome::Blocked || step == StepOutcome::Restart) continue;
            if (step == StepOutcome::Stand) {
                into_[add(cells, to)].push_back(at);
                continue;
            }
            const int beyond = next(to, direction);
            if (beyond < 0) continue;
            const PushOutcome outcome = pushOutcome(value, cells[beyond]);
            if (outcome == PushOutcome::Blocked || outcome == PushOutcome::Collide) continue;
            cells[to] = Floor;
            const int becomes = beyondAfter(outcome, value);
            for (int kind = 0; kind < 4; ++kind) {
                if (becomes >= 0 && kind > 0) break;
                cells[beyond] = becomes >= 0 ? becomes : kind;
                into_[add(cells, to)].push_back(at);
            }
        }
    }

    int width_, height_;
    std::vector<std::vector<int>> cells_;
    std::vector<int> figure_;
    std::vector<std::vector<size_t>> into_;  // the positions one press before
    std::vector<uint32_t> fewest_;
    std::unordered_map<std::string, size_t> index_;
};

struct GuessTally {
    size_t positions = 0, treeAbove = 0, exact = 0;
};

// At every position of `board` from which it can still be cleared, with the
// figure on no piece: the walk to the nearest piece and the tree, and the
// walk and the pushes left, never count more presses than there are.
void checkEveryPosition(const Board& board, int start, GuessTally& tally)
{
    const PressSpace space(board, start);
    const Grid grid(board);
    const PushBound bound(grid, 0xF);
    const WalkTree tree(grid);
    Walk walk(grid);
    Census census;
    for (size_t at = 0; at < space.size(); ++at) {
        const uint32_t truth = space.fewest(at);
        if (truth == never || space.cleared(at)) continue;
        const std::vector<int>& cells = space.cells(at);
        const int figure = space.figure(at);
        if (isPiece(cells[figure])) continue;
        takeCensus(grid, cells, census);
        const int nearest = walk.toNearestPiece(cells, figure);
        ASSERT_GE(nearest, 0);
        const uint32_t walked = static_cast<uint32_t>(nearest);
        const uint32_t joined = tree(cells, census);
        const uint32_t pushes = bound(cells, census);
        Board position = board;
        position.cells = cells;
        SCOPED_TRACE(mapText(position) + "figure on column " + std::to_string(figure % board.sizeX) +
                     ", row " + std::to_string(figure / board.sizeX) + ", fewest presses " +
                     std::to_string(truth));
        ASSERT_NE(pushes, noWay) << "the bound gave up on a board that can be cleared";
        EXPECT_LE(walked + joined, truth) << "the walk and the tree overshot";
        const uint32_t guess = walked + std::max(pushes, joined);
        EXPECT_LE(guess, truth) << "the guess overshot";
        ++tally.positions;
        tally.treeAbove += joined > pushes;
        tally.exact += guess == truth;
        if (testing::Test::HasFailure()) return;
    }
}

TEST(WalkTree, NeverCountsMorePressesThanThereAreInTheSeededRooms)
{
    GuessTally tally;
    for (uint32_t seed = 0; seed < seededRoomCount; seed += ZENK_DIFFERENTIAL_SHARE) {
        const SeededRoom room = seededRoom(seed);
        if (!room.board.inside(room.start.col, room.start.row)) continue;
        SCOPED_TRACE("room " + std::to_string(seed) + ":\n" + describe(room));
        checkEveryPosition(room.board, room.board.index(room.start.col, room.start.row), tally);
        if (testing::Test::HasFailure()) return;
    }
    std::printf("%zu positions; the tree above the pushes at %zu, the guess exact at %zu\n",
                tally.positions, tally.treeAbove, tally.exact);
    // The tree says more than the pushes somewhere, and the guess is
    // sometimes the truth itself: an overshoot by one would show.
    EXPECT_GT(tally.treeAbove, 0u);
    EXPECT_GT(tally.exact, 0u);
}

// A pair of triangles by the figure and a pair of discs down the corridor:
// the figure must walk beside all four, which the tree sees and the pushes
// left (two) do not.
TEST(WalkTree, JoinsTheCellsBesideEveryPiece)
{
    const DrawnBoard drawn = draw({"##########",
                                   "#@33...11#",
                                   "#........#",
                                   "##########"});
    const Grid grid(drawn.board);
    const WalkTree tree(grid);
    Census census;
    takeCensus(grid, drawn.board.cells, census);
    // A step between the sides of the two triangles, one between the
    // discs', and two from beside the second triangle, (4, 1), to beside
    // the first disc, (6, 1). The fewest presses are six: the triangles
    // merged from (1, 1), four steps, the discs merged from (6, 1).
    EXPECT_EQ(tree(drawn.board.cells, census), 4u);
}

}  // namespace
