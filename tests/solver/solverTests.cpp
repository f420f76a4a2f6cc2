#include <gtest/gtest.h>

#include <cstdint>

#include "drawnBoard.h"
#include "oracle/pressSearch.h"
#include "rules/cellKind.h"
#include "rooms/roomGenerator.h"
#include "solver/replay.h"
#include "solver/store/guessCache.h"
#include "solver/solve.h"
#include "solver/store/stateStore.h"
#include "solver/search/tidySolution.h"
#include "solver/model/walk.h"
#include "solver/verdict/solutionText.h"

namespace {

SearchResult solveDrawn(const DrawnBoard& drawn, const SearchOptions& options = SearchOptions())
{
    return solve(drawn.board, drawn.startCol, drawn.startRow, options);
}

// Plays the steps by the rules on a copy of the drawn board.
Board played(const DrawnBoard& drawn, const std::vector<Step>& steps)
{
    Board board = drawn.board;
    int col = drawn.startCol, row = drawn.startRow;
    EXPECT_TRUE(replay(board, col, row, steps)) << movesLine(steps);
    return board;
}

// The steps clear the room, played by the rules from its start.
void expectClears(const GeneratedRoom& room, const std::vector<Step>& steps)
{
    Board board = room.board;
    int col = room.start.col, row = room.start.row;
    EXPECT_TRUE(replay(board, col, row, steps)) << movesLine(steps);
    EXPECT_TRUE(isSolved(board));
}

struct ShortestCase {
    const char* name;
    std::vector<std::string> rows;
    const char* moves;  // the one shortest solution, worked out by hand
};

class ShortestSolution : public testing::TestWithParam<ShortestCase> {};

TEST_P(ShortestSolution, IsFoundAndClearsTheBoard)
{
    const DrawnBoard drawn = draw(GetParam().rows);
    const SearchResult result = solveDrawn(drawn);
    ASSERT_TRUE(result.solvable);
    EXPECT_TRUE(result.complete);
    EXPECT_TRUE(result.enclosed);
    EXPECT_EQ(movesLine(result.solution), GetParam().moves);
    EXPECT_TRUE(isSolved(played(drawn, result.solution)));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ShortestSolution,
    testing::Values(
        // A step, a slide, a merge.
        ShortestCase{"slideThenMerge", {"#######", "#@.3.3#", "#######"}, "RRR"},
        // The 3 sinks and the hole stays open for the 0, pushed up into it.
        ShortestCase{"twoSinksInOneHole", {"######", "#@3O.#", "#..0.#", "#....#", "######"},
                     "RDDRU"},
        // The 1 fills the hole, so the player can cross to the 3s.
        ShortestCase{"fillThenCross", {"#########", "#@1O.3.3#", "#########"}, "RRRRR"},
        // Only a kind-1 piece fills the hole; any other kind sinks and the
        // hole keeps the player from the 3s.
        ShortestCase{"chooseKindOneToBridge", {"##########", "#@2.2O3.3#", "##########"},
                     "RR1RRRR"},
        // The lone 3 needs a partner: the merged 2s must become one.
        ShortestCase{"chooseKindThreeToPair", {"########", "#@2.2.3#", "########"}, "RR3RR"}),
    [](const testing::TestParamInfo<ShortestCase>& info) { return info.param.name; });

TEST(Solver, TwoSinksLeaveTheHoleOpen)
{
    const DrawnBoard drawn = draw({"######", "#@3O.#", "#..0.#", "#....#", "######"});
    const Board after = played(drawn, solveDrawn(drawn).solution);
    EXPECT_EQ(after.at(3, 1), Hole);
}

// The board right after the last push of a level, as the page asks about it:
// cleared, whatever search is asked for.
TEST(Solver, ABoardWithNoPieceLeftIsSolvedWithNoStep)
{
    const DrawnBoard drawn = draw({"######", "#@.O.#", "#....#", "######"});
    SearchOptions verdictLike;
    verdictLike.findDeadEnds = false;
    verdictLike.exploreAll = true;
    SearchOptions fromHere;
    fromHere.findDeadEnds = false;
    for (const SearchOptions& options : {SearchOptions(), verdictLike, fromHere}) {
        const SearchResult result = solveDrawn(drawn, options);
        EXPECT_TRUE(result.solvable);
        EXPECT_TRUE(result.complete);
        EXPECT_TRUE(result.enclosed);
        EXPECT_TRUE(result.solution.empty());
    }
}

class NoSolution : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(NoSolution, IsReportedAfterSearchingEverything)
{
    const DrawnBoard drawn = draw(GetParam());
    const SearchResult result = solveDrawn(drawn);
    EXPECT_FALSE(result.solvable);
    EXPECT_TRUE(result.complete);
    EXPECT_TRUE(result.solution.empty());
    // Nothing can be solved, so every position is a dead end, the start too.
    EXPECT_EQ(result.deadEndStates, result.statesExplored);
    EXPECT_EQ(result.firstDeadEndDepth, 0);
    // Press by press, every position is seen too, and none is solved.
    const OracleAnswer byPresses = searchByPresses(drawn.board, drawn.startCol, drawn.startRow);
    EXPECT_FALSE(byPresses.solvable);
    EXPECT_TRUE(byPresses.finished);
    EXPECT_EQ(byPresses.deadEnds, byPresses.positions);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, NoSolution,
    testing::Values(
        // A lone piece with no hole and no partner.
        std::vector<std::string>{"######", "#@.1.#", "######"},
        // Two 2s merge into one piece, which is left alone.
        std::vector<std::string>{"#######", "#@2.2.#", "#######"},
        // The 3 can only be pushed onto the 0: a collision, so a restart.
        std::vector<std::string>{"#######", "#@3.0O#", "#######"},
        // The 3s can never meet: each is stuck in a corner.
        std::vector<std::string>{"######", "#3...#", "#..@.#", "#...3#", "######"}));

TEST(Solver, MergeByChoiceIsNeededWhereTheBoardAsksForIt)
{
    const DrawnBoard drawn = draw({"##########", "#@2.2O3.3#", "##########"});
    SearchOptions forbidden;
    forbidden.allowedChoices = 0;
    EXPECT_FALSE(solveDrawn(drawn, forbidden).solvable);
    // Every kind but 1 sinks into the hole and leaves it open.
    for (unsigned kind : {0u, 2u, 3u}) {
        SearchOptions onlyThisKind;
        onlyThisKind.allowedChoices = 1u << kind;
        EXPECT_FALSE(solveDrawn(drawn, onlyThisKind).solvable) << "kind " << kind;
    }
    SearchOptions onlyOne;
    onlyOne.allowedChoices = 1u << 1;
    EXPECT_TRUE(solveDrawn(drawn, onlyOne).solvable);
}

TEST(Solver, FindsTheDeadEndOfPushingAPieceIntoACorner)
{
    // Walking round to (3,1) and pushing the 3 left puts it in the corner for
    // good: five steps. That is one position after a push, the player free
    // to stand on five cells: five positions press by press.
    const DrawnBoard drawn = draw({"######", "#@3.O#", "#...##", "######"});
    const SearchResult result = solveDrawn(drawn);
    ASSERT_TRUE(result.solvable);
    EXPECT_EQ(movesLine(result.solution), "RR");
    EXPECT_EQ(result.firstDeadEndDepth, 5);
    EXPECT_EQ(result.deadEndStates, 1u);
    EXPECT_EQ(searchByPresses(drawn.board, drawn.startCol, drawn.startRow).deadEnds, 5u);
}

TEST(Solver, FindsNoDeadEndWhereEveryPushLeadsHome)
{
    const DrawnBoard drawn = draw({"#######", "#@.3.3#", "#######"});
    const SearchResult result = solveDrawn(drawn);
    EXPECT_EQ(result.deadEndStates, 0u);
    EXPECT_EQ(result.firstDeadEndDepth, -1);
}

TEST(Solver, SkipsTheDeadEndSearchWhenAskedOnlyForASolution)
{
    const DrawnBoard drawn = draw({"######", "#@3.O#", "#...##", "######"});
    SearchOptions quick;
    quick.findDeadEnds = false;
    const SearchResult result = solveDrawn(drawn, quick);
    EXPECT_EQ(movesLine(result.solution), "RR");
    EXPECT_EQ(result.deadEndStates, 0u);
    EXPECT_EQ(result.firstDeadEndDepth, -1);
}

TEST(Solver, StopsAtTheFirstSolvedPositionWhenAskedOnlyWhetherThereIsOne)
{
    const DrawnBoard drawn = draw({"#######", "#@3O..#", "#...3.#", "#.....#", "#######"});
    SearchOptions whether;
    whether.findDeadEnds = false;
    whether.shortestSolution = false;
    const SearchResult result = solveDrawn(drawn, whether);
    EXPECT_TRUE(result.solvable);
    EXPECT_FALSE(result.fewestProved);
    // The solution it found on the way, not known to be the shortest.
    Board board = drawn.board;
    int col = drawn.startCol, row = drawn.startRow;
    EXPECT_TRUE(replay(board, col, row, result.solution));
    EXPECT_TRUE(isSolved(board));
    // Before every position is seen: the lower 3 is never pushed.
    EXPECT_LT(result.statesExplored, solveDrawn(drawn).statesExplored);
}

TEST(Solver, TreatsTheGridsEdgeAsWallAndReportsTheBoardOpen)
{
    // No walls: the player walks the edge and pushes the 3 against it.
    const DrawnBoard open = draw({"......", ".@.3.3", "......"});
    const SearchResult merged = solveDrawn(open);
    EXPECT_TRUE(merged.solvable);
    EXPECT_FALSE(merged.enclosed);
    // Beyond the edge a push is blocked.
    const SearchResult blocked = solveDrawn(draw({"@3"}));
    EXPECT_FALSE(blocked.solvable);
    EXPECT_FALSE(blocked.enclosed);
    EXPECT_EQ(blocked.statesExplored, 1u);
}

TEST(Solver, GivesUpAtTheStateLimit)
{
    const DrawnBoard drawn = draw({"######", "#@3.O#", "#...##", "######"});
    SearchOptions tight;
    tight.stateLimit = 3;
    const SearchResult result = solveDrawn(drawn, tight);
    EXPECT_FALSE(result.complete);
    // The limit and one expansion (four pushes) past it, for the search of
    // every position and for each of the three that race to a first solution.
    EXPECT_LE(result.statesExplored, 3u + 4u * 4u);
}

// A room of few push positions whose fewest presses take many more: with
// 2 MB the positions after each push all fit, and show a way through, but
// the search for the fewest presses runs out.
TEST(Solver, KeepsTheWayTheGraphFoundWhenTheFewestPressesRunOut)
{
    GeneratedRoom room;
    std::string error;
    ASSERT_TRUE(generateRoom(6, 6, 6, 10, room, error)) << error;
    SearchOptions tight;
    tight.memoryBudget = size_t{2} << 20;
    const SearchResult result = solve(room.board, room.start.col, room.start.row, tight);
    EXPECT_FALSE(result.complete);
    EXPECT_TRUE(result.solvable);
    EXPECT_FALSE(result.fewestProved);
    expectClears(room, result.solution);
}

// An open room holds far more push positions than a small budget: the search
// of every position (for the dead ends) gives up without a solution, and the
// race for any solution still finds one rather than "no solution".
TEST(Solver, FindsAWayWhereTheSearchOfEveryPositionRunsOut)
{
    GeneratedRoom room;
    std::string error;
    ASSERT_TRUE(generateRoom(12, 8, 8, 3, room, error)) << error;
    SearchOptions tight;
    tight.stateLimit = 6000;
    const SearchResult result = solve(room.board, room.start.col, room.start.row, tight);
    EXPECT_FALSE(result.complete);
    ASSERT_TRUE(result.solvable);
    expectClears(room, result.solution);
}

// The same room on a grid wider than the board, its wall open on the right
// at the top row into a corridor out of sight that runs to the grid's edge,
// a disc in its first cell: eight pushes take the disc onto the edge, so the
// level is not enclosed. The search of every position runs out long before
// it has made eight pushes of the disc, and the race for a solution has no
// cause to: neither has seen every position, so neither may call it enclosed.
TEST(Solver, CallsNoLevelEnclosedThatOnlyASearchThatRanOutSaysIs)
{
    GeneratedRoom room;
    std::string error;
    ASSERT_TRUE(generateRoom(12, 8, 8, 3, room, error)) << error;
    ASSERT_EQ(room.board.at(12, 1), Floor);
    constexpr int width = 23;
    Board wide;
    wide.sizeX = width;
    wide.sizeY = room.board.sizeY;
    wide.cells.assign(static_cast<size_t>(width) * wide.sizeY, Wall);
    for (int row = 0; row < room.board.sizeY; ++row)
        for (int col = 0; col < room.board.sizeX; ++col)
            wide.cells[wide.index(col, row)] = room.board.at(col, row);
    for (int col = 13; col < width; ++col) wide.cells[wide.index(col, 1)] = Floor;
    wide.cells[wide.index(14, 1)] = Piece1;
    // The way to the edge: to the cell left of the disc, then right eight times.
    std::vector<Step> toTheEdge;
    ASSERT_TRUE(parseMovesLine("UUUUUUU" "RRRRRRRRRRRR" "RRRRRRRR", toTheEdge));
    Board pushed = wide;
    int col = room.start.col, row = room.start.row;
    ASSERT_TRUE(replay(pushed, col, row, toTheEdge));
    ASSERT_EQ(pushed.at(width - 1, 1), Piece1);

    SearchOptions verdictLike;
    verdictLike.findDeadEnds = false;
    verdictLike.exploreAll = true;
    for (SearchOptions options : {SearchOptions(), verdictLike}) {
        options.stateLimit = 6000;
        const SearchResult result = solve(wide, room.start.col, room.start.row, options);
        EXPECT_FALSE(result.complete);
        EXPECT_TRUE(result.solvable);
        EXPECT_FALSE(result.enclosed);
    }
}

// A walk told how far it may go reaches every cell within that many steps,
// at the same distances as a walk with no end, and no cell beyond.
TEST(Walk, GoesNoFurtherThanItIsTold)
{
    const DrawnBoard drawn = draw({"#########", "#@....3.#", "#.##....#", "#########"});
    const Grid grid(drawn.board);
    const int start = drawn.board.index(drawn.startCol, drawn.startRow);
    Walk whole(grid), within(grid);
    whole.from(drawn.board.cells, start);
    for (int farthest : {0, 1, 3, 6, 100}) {
        within.from(drawn.board.cells, start, farthest);
        size_t expected = 0;
        for (int cell = 0; cell < grid.cellCount(); ++cell) {
            const int distance = whole.distance(cell);
            const bool near = distance >= 0 && distance <= farthest;
            expected += near;
            EXPECT_EQ(within.distance(cell), near ? distance : -1) << "cell " << cell << ", within " << farthest;
        }
        EXPECT_EQ(within.reached().size(), expected) << "within " << farthest;
    }
}

// A search checks its budget once per position it expands, which may add
// dozens of positions: what the store may take meanwhile must count the
// table's doubling anywhere among them, the old and new table held at once.
TEST(StateStore, CountsEveryByteItCanHoldWhileAnExpansionAddsPositions)
{
    for (size_t perExpansion : {1, 7, 64, 300}) {
        StateStore store(3);
        uint64_t key[3] = {0, 0, 0};
        for (uint64_t expansion = 0; expansion < 20000 / perExpansion; ++expansion) {
            store.resetPeak();
            const size_t counted = store.bytesWithin(perExpansion);
            for (size_t added = 0; added < perExpansion; ++added) {
                key[0] = expansion * perExpansion + added;
                key[2] = ~key[0];
                ASSERT_TRUE(store.insert(key).second);
            }
            ASSERT_LE(store.peakBytes(), counted) << perExpansion << " at a time, " << store.size();
        }
    }
}

// Two pairs far apart, and a solution that leaves the discs half way to push
// a triangle, then walks back: in a better order each pair merges in one
// go, here the fewest presses. A solution it can't replay, or where it may
// not walk at all, comes back as it was.
TEST(TidySolution, MergesEachPairInOneGoWhereThatWalksLess)
{
    const DrawnBoard drawn = draw({"##############", "#@...........#", "#.1..1..3..3.#",
                                   "##############"});
    const Grid grid(drawn.board);
    const int start = drawn.board.index(drawn.startCol, drawn.startRow);
    std::vector<Step> wandering;
    ASSERT_TRUE(parseMovesLine("DR" "URRRRRD" "R" "ULLLLLLD" "RR" "RRRR" "RR", wandering));
    const std::vector<Step> tidied = tidySolution(grid, start, wandering);
    EXPECT_EQ(movesLine(tidied), "DRRRRRRRRR");
    EXPECT_EQ(tidied.size(),
              searchByPresses(drawn.board, drawn.startCol, drawn.startRow).solution.size());
    // With no walking to spend, it stays as it was.
    EXPECT_EQ(movesLine(tidySolution(grid, start, wandering, 0)), movesLine(wandering));

    std::vector<Step> intoTheWall;
    ASSERT_TRUE(parseMovesLine("U" "DR" "URRRRRD" "R" "ULLLLLLD" "RR" "RRRR" "RR", intoTheWall));
    EXPECT_EQ(movesLine(tidySolution(grid, start, intoTheWall)), movesLine(intoTheWall));
}

// A grid wider than the board: the triangle out of sight is pushed on the
// way, and need not go. Merging the discs first walks less, but clears the
// visible board at once, and the level ends there: the push out of sight
// would never be made. No other order is left, so the solution stays.
TEST(TidySolution, NeverClearsTheVisibleBoardBeforeItsLastPush)
{
    const DrawnBoard drawn = draw({"##################", "#@.............3.#",
                                   "#.1.1............#", "##################"});
    const Grid grid(drawn.board);
    const int start = drawn.board.index(drawn.startCol, drawn.startRow);
    std::vector<Step> outOfSightFirst;
    ASSERT_TRUE(parseMovesLine("RRRRRRRRRRRRR" "R" "D" "LLLLLLLLLL" "LL", outOfSightFirst));
    ASSERT_TRUE(isSolved(played(drawn, outOfSightFirst)));
    const std::vector<Step> tidied = tidySolution(grid, start, outOfSightFirst);
    EXPECT_TRUE(isSolved(played(drawn, tidied))) << movesLine(tidied);
    EXPECT_EQ(movesLine(tidied), movesLine(outOfSightFirst));
}

// Many more boards than slots: a slot answers only for the board it holds,
// whichever board took it last, and a board kept is found until another
// takes its slot. It grows with the positions, within the bytes it may
// take, and growing empties every slot.
TEST(GuessCache, AnswersOnlyForTheBoardItKept)
{
    GuessCache cache(2);
    cache.growFor(0, SIZE_MAX);
    const size_t slots = cache.slots();
    ASSERT_GT(slots, 0u);
    const auto boardKey = [](uint64_t board, uint64_t key[2]) {
        key[0] = board << 9;  // the low bits are the figure's, left out
        key[1] = board * 0x9e3779b97f4a7c15ull;
    };
    const auto guessFor = [](uint64_t board) { return static_cast<uint32_t>(board % 1000); };
    uint64_t key[2];
    size_t found = 0;
    for (uint64_t board = 0; board < 8 * slots; ++board) {
        boardKey(board, key);
        cache.keep(key, guessFor(board));
        uint32_t guess = 0;
        ASSERT_TRUE(cache.find(key, guess)) << "board " << board << " just kept";
        ASSERT_EQ(guess, guessFor(board));
        // An earlier board: either its own guess or none.
        const uint64_t earlier = board / 2;
        boardKey(earlier, key);
        guess = UINT32_MAX;
        if (cache.find(key, guess)) {
            ASSERT_EQ(guess, guessFor(earlier)) << "board " << earlier;
            ++found;
        }
    }
    EXPECT_GT(found, 0u);
    EXPECT_LT(found, 8 * slots);  // slots were taken over
    // Four slots for each position at most, and within the bytes given.
    cache.growFor(slots / 4, SIZE_MAX);
    EXPECT_EQ(cache.slots(), slots);
    cache.growFor(slots, cache.bytes() * 2 - 1);
    EXPECT_EQ(cache.slots(), slots);
    cache.growFor(slots, cache.bytes() * 2);
    EXPECT_EQ(cache.slots(), 2 * slots);
    size_t left = 0;
    uint32_t guess;
    for (uint64_t board = 0; board < 8 * slots; ++board) {
        boardKey(board, key);
        left += cache.find(key, guess);
    }
    EXPECT_EQ(left, 0u);
    EXPECT_GE(cache.bytes(), 2 * slots * (2 * sizeof(uint64_t) + sizeof(uint32_t)));
}

TEST(Solver, StartOutsideTheGridHasNoSolution)
{
    const DrawnBoard drawn = draw({"#####", "#@3.#", "#####"});
    EXPECT_FALSE(solve(drawn.board, 7, 1).solvable);
    EXPECT_FALSE(solve(drawn.board, -1, 0).solvable);
}

}  // namespace
