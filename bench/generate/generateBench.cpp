// The level generator, a tier at a time over the same seeds on every run:
// levels a second; the share of boards solved that became the level (a
// candidate drawn, or a change tried while it climbs); the spread of the
// fewest steps and of the rating; and the 95th percentile of the time one
// level takes, against the page's aim (docs/generator.md).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "generate/generate.h"

namespace {

void spread(benchmark::State& state, const char* name, std::vector<int> values)
{
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (int value : values) sum += value;
    state.counters[std::string(name) + "Min"] = values.front();
    state.counters[std::string(name) + "Mean"] = sum / static_cast<double>(values.size());
    state.counters[std::string(name) + "Max"] = values.back();
}

void generate(benchmark::State& state)
{
    const Tier tier = static_cast<Tier>(state.range(0));
    uint32_t seed = 1;
    int found = 0, boards = 0;
    std::vector<int> steps, ratings;
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        const GeneratedLevel level = generateLevel(tier, seed++);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
        boards += level.candidatesTried;
        if (!level.found) continue;
        ++found;
        steps.push_back(level.difficulty.steps);
        ratings.push_back(level.difficulty.rating);
    }
    state.SetLabel(tierName(tier));
    state.counters["levels/s"] = benchmark::Counter(found, benchmark::Counter::kIsRate);
    state.counters["kept%"] = 100.0 * found / std::max(1, boards);
    state.counters["gaveUp"] = static_cast<double>(state.iterations()) - found;
    if (!steps.empty()) {
        spread(state, "steps", steps);
        spread(state, "rating", ratings);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["p95ms"] = milliseconds[milliseconds.size() * 95 / 100];
}

// The same seeds, 1 to n, on every run.
BENCHMARK(generate)->Arg(static_cast<int>(Tier::Easy))->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(generate)->Arg(static_cast<int>(Tier::Medium))->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(generate)->Arg(static_cast<int>(Tier::Hard))->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
