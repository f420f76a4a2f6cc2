// A start on any cell the game accepts is searched as the game plays it: the
// figure may push from where it stands, and once it leaves, the cell is what
// it holds. Each board is a map file's text and the start's column and row;
// the fewest steps were worked out by hand, or by the press-by-press
// oracle where the board is too large for that.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/cellKind.h"
#include "solver/bound/pushBound.h"
#include "solver/bound/startBound.h"
#include "solver/model/grid.h"
#include "solver/replay.h"
#include "solver/search/oneAtATime.h"
#include "solver/solve.h"
#include "solver/verdict/solutionText.h"

namespace {

struct OffFloorCase {
    const char* name;
    const char* map;
    int col, row;
    int fewest;            // steps
    int firstDeadEnd;      // the fewest steps to a dead end, -1 for none
};

void PrintTo(const OffFloorCase& offFloor, std::ostream* out) { *out << offFloor.name; }

Board boardOf(const OffFloorCase& offFloor)
{
    Board board;
    std::string error;
    EXPECT_TRUE(parseMapText(offFloor.map, board, error)) << error;
    return board;
}

// Every way solve() is asked: the full check, the editor's verdict, the
// fewest guided by the bound alone, and any solution.
std::vector<SearchOptions> everyAsking()
{
    SearchOptions check;
    SearchOptions verdict;
    verdict.findDeadEnds = false;
    verdict.exploreAll = true;
    SearchOptions byBound;
    byBound.findDeadEnds = false;
    byBound.wholeGraphBelow = 0;
    SearchOptions any;
    any.findDeadEnds = false;
    any.shortestSolution = false;
    return {check, verdict, byBound, any};
}

class StartOffFloor : public testing::TestWithParam<OffFloorCase> {};

TEST_P(StartOffFloor, IsSearchedAsTheGamePlaysIt)
{
    const OffFloorCase& offFloor = GetParam();
    const Board board = boardOf(offFloor);
    for (const SearchOptions& options : everyAsking()) {
        SCOPED_TRACE(std::string(options.findDeadEnds ? "check" : "") +
                     (options.exploreAll ? "verdict" : "") +
                     (options.wholeGraphBelow == 0 ? "by the bound" : "") +
                     (options.shortestSolution ? "" : "any"));
        const SearchResult result = solve(board, offFloor.col, offFloor.row, options);
        ASSERT_TRUE(result.solvable);
        EXPECT_TRUE(result.complete);
        EXPECT_TRUE(result.enclosed);
        Board played = board;
        int col = offFloor.col, row = offFloor.row;
        EXPECT_TRUE(replay(played, col, row, result.solution)) << movesLine(result.solution);
        EXPECT_TRUE(isSolved(played)) << movesLine(result.solution);
        if (!options.shortestSolution) continue;
        EXPECT_TRUE(result.fewestProved);
        EXPECT_EQ(static_cast<int>(result.solution.size()), offFloor.fewest)
            << movesLine(result.solution);
        if (options.findDeadEnds) {
            EXPECT_EQ(result.firstDeadEndDepth, offFloor.firstDeadEnd);
        }
    }
}

// The bound of the level as loaded never says more than the fewest pushes,
// here all made from or next to the start.
TEST_P(StartOffFloor, HasABoundThatAllowsForPushingFromTheStart)
{
    const OffFloorCase& offFloor = GetParam();
    const Board board = boardOf(offFloor);
    const Grid grid(board);
    const PushBound bound(grid, 0xF);
    const uint32_t atStart = startBound(bound, board.index(offFloor.col, offFloor.row), 0xF);
    EXPECT_NE(atStart, noWay);
    EXPECT_LE(atStart, static_cast<uint32_t>(offFloor.fewest));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, StartOffFloor,
    testing::Values(
        // On a wall: it pushes the disc on and into the other; a step off
        // first can't come back, and the disc is never pushed again.
        OffFloorCase{"onAWall", "7 3\n6 6 6 6 6 6 6\n6 6 1 7 1 6 6\n6 6 6 6 6 6 6\n", 1, 1, 2, -1},
        // On a hole that stays (no disc on the board): the same.
        OffFloorCase{"onAHoleThatStays", "6 3\n6 6 6 6 6 6\n6 5 3 7 3 6\n6 6 6 6 6 6\n", 1, 1, 2,
                     -1},
        // On a wall with floor above it, where a step up is for good and
        // leaves the disc beyond reach: a dead end one step away.
        OffFloorCase{"onAWallBesideFloor",
                     "7 4\n6 6 6 6 6 6 6\n6 6 7 6 6 6 6\n6 6 6 1 7 1 6\n6 6 6 6 6 6 6\n", 2, 2, 2, 1},
        // On a triangle: the disc beside it is pushed from there, and the
        // figure comes back to push that triangle into the other, RRLL.
        OffFloorCase{"onATriangle", "7 3\n6 6 6 6 6 6 6\n6 3 3 1 7 1 6\n6 6 6 6 6 6 6\n", 2, 1, 4,
                     -1},
        // On a triangle under a square: a room where the race's first
        // solution is longer than the fewest (19, by the press-by-press
        // oracle), which the search by the bound must still find.
        OffFloorCase{"onATriangleInARoom",
                     "14 10\n"
                     "6 6 6 6 6 6 6 6 6 6 6 6 6 6\n6 6 6 6 6 6 6 6 6 6 6 6 6 6\n"
                     "6 6 6 6 6 6 6 6 6 6 6 6 6 6\n6 6 6 6 6 7 7 7 7 2 7 6 6 6\n"
                     "6 6 6 6 6 7 7 0 7 7 0 6 6 6\n6 6 6 6 6 7 2 7 5 7 3 6 6 6\n"
                     "6 6 6 6 6 7 7 7 7 7 5 6 6 6\n6 6 6 6 6 6 6 6 6 6 6 6 6 6\n"
                     "6 6 6 6 6 6 6 6 6 6 6 6 6 6\n6 6 6 6 6 6 6 6 6 6 6 6 6 6\n",
                     10, 5, 19, 1}),
    [](const testing::TestParamInfo<OffFloorCase>& info) { return info.param.name; });

// The search one piece at a time pushes from a start on a wall too, though
// the smallest cell the figure can walk to from there is another.
TEST(OneAtATime, PushesFromAStartOnAWall)
{
    Board board;
    std::string error;
    ASSERT_TRUE(parseMapText("7 4\n6 6 6 6 6 6 6\n6 6 7 6 6 6 6\n6 6 6 1 7 1 6\n6 6 6 6 6 6 6\n",
                             board, error))
        << error;
    const Grid grid(board);
    const SearchOptions options;
    const PushBound bound(grid, options.allowedChoices);
    OneAtATime search(grid, bound, options);
    search.startFinding(board.index(2, 2));
    for (int turns = 0; !search.findMore(1); ++turns) ASSERT_LT(turns, 100);
    ASSERT_TRUE(search.anySolved());
    EXPECT_EQ(movesLine(search.solution()), "RR");
}

}  // namespace
