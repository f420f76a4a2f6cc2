// The solver against the press-by-press oracle (oracle/pressSearch.h), which
// shares no code with it but the game's push table: on seeded rooms of up to
// 4 x 4 cells with 2 to 6 pieces, holes and merges by choice; on the same
// rooms with the figure starting on a wall or on a figure tile, and spread
// across the edge of the visible board on a larger grid; and on crowded
// rooms of 8 to 12 pieces where gems merge in chains. The same answers,
// every one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "oracle/pressSearch.h"
#include "seededRooms.h"
#include "rules/cellKind.h"
#include "solver/replay.h"
#include "solver/search/fewestPresses.h"
#include "solver/model/grid.h"
#include "solver/verdict/levelCheck.h"
#include "solver/search/oneAtATime.h"
#include "solver/model/press.h"
#include "solver/bound/pushBound.h"
#include "solver/bound/startBound.h"
#include "solver/search/pushGraph.h"
#include "solver/search/race.h"
#include "rooms/roomGenerator.h"
#include "generate/seededRandom.h"
#include "solver/solve.h"
#include "solver/verdict/solutionText.h"
#include "solver/search/tidySolution.h"
#include "solver/verdict/verdict.h"
#include "oracle/pushSpace.h"

namespace {

// The sanitizer build runs every ZENK_DIFFERENTIAL_SHARE-th room of the set.
#ifndef ZENK_DIFFERENTIAL_SHARE
#define ZENK_DIFFERENTIAL_SHARE 1
#endif

// The oracle gives up on a room of more press positions than this; such a
// room is left out, and counted.
constexpr size_t oraclePositions = 400000;

SearchOptions verdictOptions()
{
    SearchOptions options;
    options.findDeadEnds = false;
    options.exploreAll = true;
    return options;
}

// The solver's steps as the oracle's presses.
std::vector<Press> pressesOf(const std::vector<Step>& steps)
{
    std::vector<Press> presses;
    for (const Step& step : steps) presses.push_back(Press{static_cast<int>(step.direction), step.choice});
    return presses;
}

// The steps clear the room, played by the oracle's own rules.
void expectClears(const SeededRoom& room, const std::vector<Step>& steps)
{
    EXPECT_TRUE(clearsByPresses(room.board, room.start.col, room.start.row, pressesOf(steps)))
        << movesLine(steps);
}

OracleAnswer fewestByPresses(const SeededRoom& room, unsigned allowedChoices = 0xF)
{
    OracleOptions options;
    options.allowedChoices = allowedChoices;
    options.untilSolved = true;
    options.positionLimit = oraclePositions;
    return searchByPresses(room.board, room.start.col, room.start.row, options);
}

// Everything the solver and the oracle must agree on for one room; false,
// with nothing compared, where the oracle gives up.
bool compare(const SeededRoom& room)
{
    const int col = room.start.col, row = room.start.row;
    OracleOptions everything;
    everything.positionLimit = oraclePositions;
    const OracleAnswer oracle = searchByPresses(room.board, col, row, everything);
    if (!oracle.finished) return false;
    const SearchResult pushes = solve(room.board, col, row);
    EXPECT_TRUE(pushes.complete);
    EXPECT_EQ(pushes.enclosed, oracle.enclosed);
    EXPECT_EQ(pushes.solvable, oracle.solvable);
    EXPECT_EQ(pushes.solution.size(), oracle.solution.size());
    EXPECT_EQ(pushes.deadEndStates > 0, oracle.deadEnds > 0);
    EXPECT_EQ(pushes.firstDeadEndDepth, oracle.firstDeadEnd);
    if (pushes.solvable) expectClears(room, pushes.solution);
    if (!oracle.solvable) {
        EXPECT_TRUE(oracle.solution.empty());
    }

    // Guided by the bound alone, however few the push positions: the fewest
    // presses still.
    SearchOptions byBound;
    byBound.findDeadEnds = false;
    byBound.wholeGraphBelow = 0;
    const SearchResult guided = solve(room.board, col, row, byBound);
    EXPECT_EQ(guided.solvable, oracle.solvable);
    EXPECT_EQ(guided.solution.size(), oracle.solution.size());
    EXPECT_EQ(guided.fewestProved, oracle.solvable);
    if (guided.solvable) expectClears(room, guided.solution);

    // Any solution, found first: solvable exactly where the oracle says so,
    // and the solution it found clears the room.
    SearchOptions any;
    any.findDeadEnds = false;
    any.shortestSolution = false;
    const SearchResult first = solve(room.board, col, row, any);
    EXPECT_EQ(first.solvable, oracle.solvable);
    if (first.solvable) {
        expectClears(room, first.solution);
        EXPECT_GE(first.solution.size(), oracle.solution.size());
    }

    // Each kind alone at a merge by choice, and none: solvable, and how soon.
    for (unsigned allowed : {0u, 1u, 2u, 4u, 8u}) {
        SearchOptions options;
        options.allowedChoices = allowed;
        options.findDeadEnds = false;
        const SearchResult one = solve(room.board, col, row, options);
        const OracleAnswer other = fewestByPresses(room, allowed);
        if (!other.finished && !other.solvable) continue;
        EXPECT_EQ(one.solvable, other.solvable) << "choices " << allowed;
        EXPECT_EQ(one.solution.size(), other.solution.size()) << "choices " << allowed;
    }

    // The editor's verdict, and what --check says of the choice.
    const LevelReport mine = checkBoard(room.board, 0, room.start, verdictOptions(), solve);
    const OracleVerdict verdict = verdictByPresses(room.board, col, row, oraclePositions);
    if (!verdict.finished) return true;
    EXPECT_EQ(mine.enclosed, verdict.enclosed);
    EXPECT_EQ(mine.solvable, verdict.solvable);
    EXPECT_TRUE(mine.complete);
    EXPECT_EQ(mine.fewestProved, verdict.solvable);
    EXPECT_EQ(mine.steps, verdict.fewest);
    EXPECT_EQ(mine.choiceNeeded, verdict.choiceNeeded);
    if (verdict.choiceNeeded) {
        EXPECT_EQ(mine.kindsThatWork, verdict.kindsThatWork);
    }
    return true;
}

// What a set of rooms was worth comparing on.
struct Tally {
    int rooms = 0, compared = 0, solvable = 0, enclosed = 0, choosing = 0, chains = 0;
};

void compareAll(const char* name, uint32_t count, SeededRoom (*roomOf)(uint32_t), Tally& tally)
{
    int failures = 0;
    for (uint32_t seed = 0; seed < count; seed += ZENK_DIFFERENTIAL_SHARE) {
        const SeededRoom room = roomOf(seed);
        SCOPED_TRACE(std::string(name) + " " + std::to_string(seed) + ":\n" + describe(room));
        ++tally.rooms;
        if (!compare(room)) continue;
        ++tally.compared;
        if (testing::Test::HasFailure() && ++failures >= 5) break;
        const SearchResult result = solve(room.board, room.start.col, room.start.row);
        tally.solvable += result.solvable;
        tally.enclosed += result.enclosed;
        const int choices = figuresOf(result.solution).choices;
        tally.choosing += choices > 0;
        tally.chains += choices > 1;
    }
    std::printf("%s: %d rooms, %d compared, %d left out (the oracle gave up), %d solvable, "
                "%d enclosed, %d choosing, %d choosing twice or more\n",
                name, tally.rooms, tally.compared, tally.rooms - tally.compared, tally.solvable,
                tally.enclosed, tally.choosing, tally.chains);
}

// A seeded room with the figure moved onto a wall beside the room, or onto a
// figure tile where it stood.
SeededRoom startedOffFloor(uint32_t seed)
{
    SeededRoom room = seededRoom(seed);
    Board& board = room.board;
    if (seed % 2 == 0) {
        if (board.inside(room.start.col, room.start.row))
            board.cells[board.index(room.start.col, room.start.row)] = PlayerTile;
        return room;
    }
    std::vector<int> walls;
    for (int cell = 0; cell < static_cast<int>(board.cells.size()); ++cell) {
        if (board.cells[cell] != Wall) continue;
        const int col = cell % board.sizeX, row = cell / board.sizeX;
        bool besideRoom = false;
        for (const auto& [dc, dr] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}})
            besideRoom = besideRoom || (board.inside(col + dc, row + dr) &&
                                        board.at(col + dc, row + dr) != Wall);
        if (besideRoom) walls.push_back(cell);
    }
    SeededRandom random(seed);
    const int wall = walls[random.below(static_cast<int>(walls.size()))];
    room.start = LevelStart{wall % board.sizeX, wall / board.sizeX};
    return room;
}

// A seeded room with its wall cut down to it, on a grid wider (or taller)
// than the board, across the board's edge: the pieces out of sight need not
// go, and a push may take one there.
SeededRoom outOfSight(uint32_t seed)
{
    const SeededRoom small = seededRoom(seed / 2 * 4);  // cut down to its wall
    const Board& inner = small.board;
    // Of the room's columns (or rows), 1 to all but one in sight.
    const bool across = seed % 2 == 0;
    const int span = (across ? inner.sizeX : inner.sizeY) - 2;
    const int inSight = 1 + static_cast<int>(seed / 2 % static_cast<uint32_t>(std::max(span - 1, 1)));
    const int left = across ? boardColumns - 1 - inSight : 0;
    const int top = across ? 0 : boardRows - 1 - inSight;
    SeededRoom room;
    room.board.sizeX = left + inner.sizeX;
    room.board.sizeY = top + inner.sizeY;
    room.board.cells.assign(static_cast<size_t>(room.board.sizeX) * room.board.sizeY, Wall);
    for (int row = 0; row < inner.sizeY; ++row)
        for (int col = 0; col < inner.sizeX; ++col)
            room.board.cells[room.board.index(left + col, top + row)] = inner.at(col, row);
    // No gap: the wall closes the room.
    for (int col = 0; col < inner.sizeX; ++col) room.board.cells[room.board.index(left + col, top)] = Wall;
    room.start = LevelStart{left + small.start.col, top + small.start.row};
    return room;
}

TEST(PushSearch, AgreesWithThePressByPressSearchOnSeededRooms)
{
    Tally tally;
    compareAll("room", seededRoomCount, seededRoom, tally);
    // The set is worth comparing on: rooms that can be solved and rooms
    // that can't, open ones, and solutions that merge by choice.
    const int rooms = tally.compared;
    EXPECT_EQ(tally.compared, tally.rooms);
    EXPECT_GT(tally.solvable, rooms / 20);
    EXPECT_LT(tally.solvable, rooms - rooms / 20);
    EXPECT_LT(tally.enclosed, rooms - rooms / 20);
    EXPECT_GT(tally.choosing, 0);
}

// Every start the game accepts: on a wall, a figure tile (and, among the
// seeded rooms, a piece or a hole).
TEST(PushSearch, AgreesWithThePressByPressSearchOnStartsOffFloor)
{
    Tally tally;
    compareAll("started off floor", seededRoomCount / 4, startedOffFloor, tally);
    EXPECT_EQ(tally.compared, tally.rooms);
    EXPECT_GT(tally.solvable, tally.compared / 20);
}

TEST(PushSearch, AgreesWithThePressByPressSearchOnGridsLargerThanTheBoard)
{
    Tally tally;
    compareAll("out of sight", seededRoomCount / 8, outOfSight, tally);
    EXPECT_GT(tally.compared, tally.rooms * 9 / 10);
    EXPECT_GT(tally.solvable, tally.compared / 20);
}

// Crowded rooms where gems merge in chains, so that the pairing meets half
// as many pieces by what merges by choice leave as there are gems.
TEST(PushSearch, AgreesWithThePressByPressSearchWhereGemsMergeInChains)
{
    Tally tally;
    compareAll("gem room", gemRoomCount, gemRoom, tally);
    EXPECT_GT(tally.compared, tally.rooms / 2);
    EXPECT_GT(tally.chains, 0);
}

// A seeded room's walls and bound, as the race for a first solution sees
// them, and its start (-1 where that lies off the board).
struct RaceRoom {
    explicit RaceRoom(const SeededRoom& room)
        : grid(room.board),
          bound(grid, options.allowedChoices),
          start(room.board.inside(room.start.col, room.start.row)
                    ? room.board.index(room.start.col, room.start.row)
                    : -1)
    {
    }
    const Grid grid;
    const SearchOptions options = [] {
        SearchOptions options;
        options.findDeadEnds = false;
        return options;
    }();
    const PushBound bound;
    const int start;
};

// The search for a first solution taken in turns of one position each, on a
// budget that starts small and doubles each time the search spends it, ends
// where the same search in one go ends: the same answer, the same
// positions stored, the same solution, in each order the race for a first
// solution uses.
TEST(PushGraph, SearchesInTurnsAndOnAGrowingBudgetAsInOneGo)
{
    int solved = 0, grown = 0;
    for (uint32_t seed = 0; seed < seededRoomCount; seed += 4 * ZENK_DIFFERENTIAL_SHARE) {
        const SeededRoom room = seededRoom(seed);
        SCOPED_TRACE("room " + std::to_string(seed) + ":\n" + describe(room));
        const RaceRoom race(room);
        if (race.start < 0) continue;
        for (const PushGraph::Order& order : raceOrders) {
            SearchOptions growing = race.options;
            growing.memoryBudget = 1024;
            PushGraph whole(race.grid, race.options, &race.bound);
            PushGraph inTurns(race.grid, growing, &race.bound);
            whole.orderBy(order);
            inTurns.orderBy(order);
            whole.findSolved(race.start);
            inTurns.startFinding(race.start);
            for (int turns = 0;; ++turns) {
                ASSERT_LT(turns, 1 << 20);
                if (!inTurns.findMore(1)) continue;
                if (inTurns.anySolved() || inTurns.complete()) break;
                growing.memoryBudget *= 2;
                ++grown;
            }
            EXPECT_TRUE(inTurns.findMore(1)) << "a search that ended goes on";
            EXPECT_EQ(inTurns.anySolved(), whole.anySolved());
            EXPECT_EQ(inTurns.complete(), whole.complete());
            EXPECT_EQ(inTurns.size(), whole.size());
            EXPECT_EQ(movesLine(inTurns.solution()), movesLine(whole.solution()));
            solved += whole.anySolved();
        }
        if (testing::Test::HasFailure()) break;
    }
    EXPECT_GT(solved, 0);
    EXPECT_GT(grown, 0);
}

// The race's orders taking turns over one store, an expansion each: where
// one order alone sees every position and finds no solution, together they
// store the same positions and find none either; where one alone finds a
// solution, so do they, and theirs clears the room. Each order must so see
// what the others store, and none may call the search ended while another
// still has positions waiting.
TEST(PushGraph, OrdersTakingTurnsOverOneStoreDecideAsOneAlone)
{
    const std::vector<PushGraph::Order> orders(raceOrders.begin(), raceOrders.end());
    int unsolvable = 0, solvable = 0;
    for (uint32_t seed = 0; seed < seededRoomCount; seed += 2 * ZENK_DIFFERENTIAL_SHARE) {
        const SeededRoom room = seededRoom(seed);
        SCOPED_TRACE("room " + std::to_string(seed) + ":\n" + describe(room));
        const RaceRoom race(room);
        if (race.start < 0) continue;
        PushGraph alone(race.grid, race.options, &race.bound);
        PushGraph together(race.grid, race.options, &race.bound);
        alone.orderBy(orders[0]);
        alone.findSolved(race.start);
        together.orderBy(orders);
        together.startFinding(race.start);
        for (size_t turn = 0; !together.findMore(1, turn % orders.size()); ++turn)
            ASSERT_LT(turn, size_t{1} << 20);
        ASSERT_TRUE(alone.complete());
        EXPECT_TRUE(together.complete());
        EXPECT_EQ(together.anySolved(), alone.anySolved());
        if (alone.anySolved()) {
            expectClears(room, together.solution());
            ++solvable;
        } else {
            EXPECT_EQ(together.size(), alone.size());
            ++unsolvable;
        }
        if (testing::Test::HasFailure()) break;
    }
    EXPECT_GT(solvable, 0);
    EXPECT_GT(unsolvable, 0);
}

// Once a solution is known, the search for the fewest presses looks only
// for shorter ones, whatever weight its guess is given: with the fewest
// known, it finds none; with one press more known, the fewest. Its guess
// kept per board changes nothing: the same positions, the same solution.
TEST(FewestPresses, FindsOnlySolutionsThatBeatTheBestKnown)
{
    constexpr uint32_t step = 2 * ZENK_DIFFERENTIAL_SHARE;
    int compared = 0;
    for (uint32_t seed = 0; seed < seededRoomCount; seed += step) {
        const SeededRoom room = seededRoom(seed);
        SCOPED_TRACE("room " + std::to_string(seed) + ":\n" + describe(room));
        const int col = room.start.col, row = room.start.row;
        const OracleAnswer oracle = fewestByPresses(room);
        if (!oracle.solvable || oracle.solution.empty()) continue;
        const auto fewest = static_cast<uint32_t>(oracle.solution.size());
        const Grid grid(room.board);
        SearchOptions options;
        options.findDeadEnds = false;
        const PushBound bound(grid, options.allowedChoices);
        const PushesLeft pushesLeft = [&](const std::vector<int>& cells, const Census& census, int,
                                          bool isSolved) { return isSolved ? 0 : bound(cells, census); };
        for (uint32_t weight : {1u, 3u}) {
            for (uint32_t known : {fewest, fewest + 1}) {
                FewestPresses presses(grid, options, pushesLeft), kept(grid, options, pushesLeft);
                presses.weigh(weight);
                presses.mustBeat(known);
                kept.weigh(weight);
                kept.mustBeat(known);
                kept.guessByBoard();
                std::vector<Step> shorter, keptShorter;
                const bool found = presses.solve(room.board.index(col, row), shorter);
                EXPECT_FALSE(presses.outOfBudget());
                EXPECT_EQ(found, known > fewest) << "weight " << weight << ", " << known << " known";
                if (found) {
                    EXPECT_EQ(shorter.size(), fewest) << "weight " << weight;
                }
                EXPECT_EQ(kept.solve(room.board.index(col, row), keptShorter), found);
                EXPECT_EQ(kept.positions(), presses.positions()) << "weight " << weight;
                EXPECT_EQ(movesLine(keptShorter), movesLine(shorter)) << "weight " << weight;
            }
        }
        ++compared;
        if (testing::Test::HasFailure()) break;
    }
    // About one room in ten can be solved with a press or more.
    EXPECT_GT(compared, static_cast<int>(seededRoomCount / step / 20));
}

// The race's first solution with its pushes in a better order: still a
// solution, of the same pushes, never longer than the first and never
// shorter than the fewest.
TEST(TidySolution, KeepsTheFirstSolutionsOfTheSeededRoomsSolutions)
{
    int compared = 0, shortened = 0;
    for (uint32_t seed = 0; seed < seededRoomCount; seed += ZENK_DIFFERENTIAL_SHARE) {
        const SeededRoom room = seededRoom(seed);
        SCOPED_TRACE("room " + std::to_string(seed) + ":\n" + describe(room));
        const int col = room.start.col, row = room.start.row;
        SearchOptions any;
        any.findDeadEnds = false;
        any.shortestSolution = false;
        const SearchResult first = solve(room.board, col, row, any);
        if (!first.solvable || first.solution.empty()) continue;
        const Grid grid(room.board);
        const std::vector<Step> tidied = tidySolution(grid, room.board.index(col, row), first.solution);
        expectClears(room, tidied);
        EXPECT_EQ(figuresOf(tidied).pushes, figuresOf(first.solution).pushes);
        EXPECT_LE(tidied.size(), first.solution.size());
        EXPECT_GE(tidied.size(), fewestByPresses(room).solution.size());
        shortened += tidied.size() < first.solution.size();
        ++compared;
        if (testing::Test::HasFailure()) break;
    }
    EXPECT_GT(shortened, 0) << compared << " compared";
}

// What taking one piece at a time all the way reaches, press by press: from
// each board, each piece in turn is walked to and pushed, and nothing else is
// pushed, until it merges, goes into a hole or leaves the visible board, or
// stands on a cell that walls keep it on for good (where it may also go on,
// if it can). Every stand of the piece is told apart by the figure's exact
// cell; a board by the smallest cell the figure can walk to, as the search
// stores it. With `prune`, the bound the search is given, a board it finds
// dead is counted but not gone on from, as the search does: the boards the
// search stores are counted so. Whether a clear is reached is asked with no
// bound, so that the answer rests on no part of the solver's.
struct OneAtATimeReach {
    bool clears = false;
    size_t boards = 0;
};

int smallestWalkedTo(Board board, int figure)
{
    std::vector<char> seen(board.cells.size(), 0);
    seen[figure] = 1;
    std::deque<int> walk{figure};
    Board after;  // each step tried on a copy, whose storage is kept from one to the next
    while (!walk.empty()) {
        const int from = walk.front();
        walk.pop_front();
        for (Direction direction : allDirections) {
            int to = from;
            Step step{direction, false, PushOutcome::Slide, 0};
            after = board;
            if (playStep(after, to, step) && !step.push && !seen[to]) {
                seen[to] = 1;
                walk.push_back(to);
            }
        }
    }
    return static_cast<int>(std::find(seen.begin(), seen.end(), 1) - seen.begin());
}

OneAtATimeReach oneAtATimeByPresses(const Grid& grid, const PushBound* prune, int player,
                                    unsigned allowedChoices)
{
    using Position = std::pair<std::vector<int>, int>;
    Board board = grid.board();
    // Wall of the level as loaded, or the grid's edge, behind it or beyond it
    // whichever way it is pushed: a piece there is pushed no more.
    const Board& loaded = grid.board();
    const auto wallOrEdge = [&](int col, int row) {
        return !loaded.inside(col, row) || loaded.cells[loaded.index(col, row)] == Wall;
    };
    const auto keptForGood = [&](int cell) {
        const int col = cell % board.sizeX, row = cell / board.sizeX;
        return (wallOrEdge(col, row - 1) || wallOrEdge(col, row + 1)) &&
               (wallOrEdge(col - 1, row) || wallOrEdge(col + 1, row));
    };
    std::set<Position> boards{{board.cells, smallestWalkedTo(board, player)}};
    std::deque<Position> waiting;
    if (!prune || startBound(*prune, player, allowedChoices) != noWay)
        waiting.push_back({board.cells, player});
    Census census;
    const size_t cells = board.cells.size();
    std::vector<char> stood(cells * cells);  // by the piece's cell, then the figure's
    const auto firstStand = [&](int at, int figure) {
        char& seen = stood[static_cast<size_t>(at) * cells + static_cast<size_t>(figure)];
        return !std::exchange(seen, 1);
    };
    Board after;  // each press tried on a copy, whose storage is kept from one to the next
    while (!waiting.empty()) {
        board.cells = waiting.front().first;
        const int figure = waiting.front().second;
        waiting.pop_front();
        const int pieces = visiblePieces(grid, board.cells);
        for (int piece = 0; piece < static_cast<int>(board.cells.size()); ++piece) {
            if (!isPiece(board.cells[piece]) || !visible(board, piece)) continue;
            // Where the piece and the figure stand, the rest as it was.
            std::fill(stood.begin(), stood.end(), 0);
            firstStand(piece, figure);
            std::deque<std::pair<int, int>> walk{{piece, figure}};
            const int kind = board.cells[piece];
            while (!walk.empty()) {
                const auto [at, from] = walk.front();
                walk.pop_front();
                for (Direction direction : allDirections) {
                    for (int choice = -1; choice < 4; ++choice) {
                        if (choice >= 0 && !(allowedChoices & (1u << choice))) continue;
                        after = board;
                        after.cells[piece] = Floor;
                        after.cells[at] = kind;
                        int to = from;
                        Step step{direction, false, PushOutcome::Slide, choice};
                        if (!playStep(after, to, step)) continue;
                        if (!step.push) {
                            if (firstStand(at, to)) walk.push_back({at, to});
                        } else if (to == at && step.outcome == PushOutcome::Collide) {
                            continue;
                        } else if (to == at) {
                            const bool stays = step.outcome == PushOutcome::Slide &&
                                               visiblePieces(grid, after.cells) == pieces;
                            const int beyond = 2 * to - from;  // a cell on in the push's direction
                            if (stays && firstStand(beyond, to)) walk.push_back({beyond, to});
                            if ((!stays || keptForGood(beyond)) &&
                                boards.insert({after.cells, smallestWalkedTo(after, to)}).second) {
                                if (isSolved(after)) return {true, boards.size()};
                                if (prune) takeCensus(grid, after.cells, census);
                                if (!prune || (*prune)(after.cells, census) != noWay)
                                    waiting.push_back({after.cells, to});
                            }
                        }
                        // A push that needs no kind is made once.
                        if (choice < 0) break;
                    }
                }
            }
        }
    }
    return {false, boards.size()};
}

}  // namespace

// The search that takes one piece at a time: whatever it finds clears the
// room when played, so it finds nothing where the press-by-press search
// says no solution exists. It finds most solutions, but not every one (a
// piece may have to make way for another first); the race for a first
// solution then finds it by the searches push by push, as compare() checks.
TEST(OneAtATime, FindsOnlySolutionsThatClearTheRoomAndMost)
{
    // Quick enough for every room, even in the sanitizer build.
    int found = 0, missed = 0;
    for (uint32_t seed = 0; seed < seededRoomCount; ++seed) {
        const SeededRoom room = seededRoom(seed);
        SCOPED_TRACE("room " + std::to_string(seed) + ":\n" + describe(room));
        if (!room.board.inside(room.start.col, room.start.row)) continue;
        const int col = room.start.col, row = room.start.row;
        const Grid grid(room.board);
        SearchOptions options;
        const PushBound bound(grid, options.allowedChoices);
        OneAtATime search(grid, bound, options);
        search.startFinding(room.board.index(col, row));
        for (int turns = 0; !search.findMore(1); ++turns) ASSERT_LT(turns, 1 << 20);
        const OracleAnswer oracle = fewestByPresses(room);
        if (search.anySolved()) {
            expectClears(room, search.solution());
            EXPECT_TRUE(oracle.solvable);
            ++found;
        } else if (oracle.solvable) {
            ++missed;
        }
        if (testing::Test::HasFailure()) break;
    }
    EXPECT_GT(found, 4 * missed) << found << " found, " << missed << " missed";
    EXPECT_GT(missed, 0) << found << " found";
}

// And it misses nothing that taking one piece at a time can reach: on every
// room, it finds a solution exactly where the same moves made press by
// press, every stand told apart, clear the room, and where they don't, it
// has stored the boards they reach.
TEST(OneAtATime, ReachesWhatOnePieceAtATimeReachesPressByPress)
{
    int clears = 0, doesNot = 0;
    const auto check = [&](const Board& board, int start) {
        const Grid grid(board);
        SearchOptions options;
        const PushBound bound(grid, options.allowedChoices);
        OneAtATime search(grid, bound, options);
        search.startFinding(start);
        while (!search.findMore(1 << 20)) {}
        const OneAtATimeReach expected = oneAtATimeByPresses(grid, nullptr, start, options.allowedChoices);
        EXPECT_EQ(search.anySolved(), expected.clears);
        // Where nothing clears, both have gone through the same boards: in
        // a room walled in, as the search runs only there, and with the start
        // on floor. (A figure that starts on a piece can push from there once;
        // the model, which tells boards apart by the smallest cell the figure
        // can walk to, never stands there again.)
        if (!expected.clears && walledIn(grid, start) && !isPiece(board.cells[start])) {
            EXPECT_EQ(search.size(), oneAtATimeByPresses(grid, &bound, start, options.allowedChoices).boards);
        }
        ++(expected.clears ? clears : doesNot);
    };
    for (uint32_t seed = 0; seed < seededRoomCount && !HasFailure(); seed += ZENK_DIFFERENTIAL_SHARE) {
        const SeededRoom room = seededRoom(seed);
        SCOPED_TRACE("room " + std::to_string(seed) + ":\n" + describe(room));
        if (room.board.inside(room.start.col, room.start.row))
            check(room.board, room.board.index(room.start.col, room.start.row));
    }
    // Open rooms a little larger, where a piece parts the figure's area, so
    // that the piece comes back to a cell with the figure on another side
    // (the search takes each cell and side once): taking each cell once
    // whatever the side, the search reached 15 boards rather than 29 in
    // 6 x 4 with 8 pieces, seed 9.
    for (const int width : {6, 7})
        for (const int height : {4, 5})
            for (const int pieces : {6, 8})
                for (uint32_t seed = 1; seed <= (pieces == 6 ? 30 : 10) && !HasFailure();
                     seed += ZENK_DIFFERENTIAL_SHARE) {
                    GeneratedRoom room;
                    std::string error;
                    ASSERT_TRUE(generateRoom(width, height, pieces, seed, room, error)) << error;
                    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", " +
                                 std::to_string(pieces) + " pieces, seed " + std::to_string(seed));
                    check(room.board, room.board.index(room.start.col, room.start.row));
                }
    EXPECT_GT(clears, 0);
    EXPECT_GT(doesNot, 0);
}
