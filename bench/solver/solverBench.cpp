#include <benchmark/benchmark.h>

#include "solver/board.h"
#include "solver/levelCheck.h"
#include "solver/levelTable.h"
#include "solver/search.h"

namespace {

const std::string mapsDir = ZENK_MAPS_DIR;

// A full search of one level, dead ends included: positions per second.
void searchLevel(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    Board board;
    std::string error;
    if (!readMapFile(mapsDir + "/" + levelFileName(level), board, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const LevelStart start = levelStarts[level - 1];
    size_t states = 0;
    for (auto _ : state) {
        const SearchResult result = solve(board, start.col, start.row);
        benchmark::DoNotOptimize(result.solvable);
        states += result.statesExplored;
    }
    state.counters["states"] = benchmark::Counter(static_cast<double>(states),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(searchLevel)->DenseRange(1, levelCount)->Unit(benchmark::kMillisecond);

// Everything `zenk-solve --check` works out for the fifteen levels.
void checkAllLevels(benchmark::State& state)
{
    size_t states = 0;
    for (auto _ : state) {
        const std::vector<LevelReport> reports = checkLevelSet(mapsDir);
        for (const LevelReport& report : reports) states += report.states;
        benchmark::DoNotOptimize(reports.data());
    }
    state.counters["states"] = benchmark::Counter(static_cast<double>(states),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(checkAllLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
