#include <benchmark/benchmark.h>

#include <cstdint>

#include "oracle/pressSearch.h"
#include "levels/mapFile.h"
#include "solver/verdict/levelCheck.h"
#include "levels/levelTable.h"
#include "solver/solve.h"
#include "solver/verdict/verdict.h"

namespace {

const std::string mapsDir = ZENK_MAPS_DIR;

bool readLevel(int level, Board& board, benchmark::State& state)
{
    std::string error;
    if (readMapFile(mapsDir + "/" + levelFileName(level), board, error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

// A full search of one level, dead ends included. "positions" are those it
// stores; "pressPositions" those the press-by-press search it replaced
// stores for the same answers.
void searchLevel(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    Board board;
    if (!readLevel(level, board, state)) return;
    const LevelStart start = levelStart(level);
    size_t positions = 0;
    for (auto _ : state) {
        const SearchResult result = solve(board, start.col, start.row);
        benchmark::DoNotOptimize(result.solvable);
        positions = result.statesExplored;
    }
    state.counters["positions"] = static_cast<double>(positions);
    OracleOptions everyPosition;
    everyPosition.positionLimit = SIZE_MAX;
    state.counters["pressPositions"] =
        static_cast<double>(searchByPresses(board, start.col, start.row, everyPosition).positions);
}
BENCHMARK(searchLevel)->DenseRange(1, levelCount)->Unit(benchmark::kMillisecond);

// The editor's verdict on one level, as zenk-solve --verdict finds it.
void verdictOnLevel(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    Board board;
    if (!readLevel(level, board, state)) return;
    size_t positions = 0;
    for (auto _ : state) {
        const LevelReport report = verdictReport(board, levelStart(level));
        benchmark::DoNotOptimize(report.solvable);
        positions = report.states;
    }
    state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(verdictOnLevel)->Arg(15)->Unit(benchmark::kMillisecond);

// The room of 6 x 5 cells that the press-by-press search gave up on after a
// million positions: its verdict.
void verdictOnTheRoom(benchmark::State& state)
{
    const std::string digits =
        "66666666666666666666666666666667777776666666671737766666666775727666666667371776"
        "666666677277766666666666666666666666666666666666666666666666";
    Board board;
    board.sizeX = 14;
    board.sizeY = 10;
    for (char digit : digits) board.cells.push_back(digit - '0');
    size_t positions = 0;
    std::string verdict;
    for (auto _ : state) {
        const LevelReport report = verdictReport(board, LevelStart{3, 2});
        verdict = verdictText(report);
        positions = report.states;
    }
    state.counters["positions"] = static_cast<double>(positions);
    state.SetLabel(verdict);
}
BENCHMARK(verdictOnTheRoom)->Unit(benchmark::kMillisecond);

// Everything `zenk-solve --check` works out for the fifteen levels.
void checkAllLevels(benchmark::State& state)
{
    size_t positions = 0;
    for (auto _ : state) {
        const std::vector<LevelReport> reports = checkLevelSet(mapsDir);
        positions = 0;
        for (const LevelReport& report : reports) positions += report.states;
        benchmark::DoNotOptimize(reports.data());
    }
    state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(checkAllLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
