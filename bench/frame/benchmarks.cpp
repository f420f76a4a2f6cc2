#include "benchmarks.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "benchGame.h"
#include "frameVariants.h"

namespace zenkbench {

namespace {

void frame(benchmark::State& state, const FrameVariant* variant)
{
    ensureStarted();
    PreparedFrame prepared(*variant);
    if (!prepared.ready()) {
        state.SkipWithError("no tile sheet or screen to draw with");
        return;
    }
    for (auto _ : state) {
        prepared.draw();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * tilesPerFrame);
}

// Start-up in this process, SDL's first start here included only in the
// first iteration; every iteration stops the game again untimed.
void startUpInProcess(benchmark::State& state)
{
    ensureStarted();
    shutDown();
    for (auto _ : state) {
        startUp();
        firstFrame();
        state.PauseTiming();
        shutDown();
        state.ResumeTiming();
    }
}

// From fork to the first presented frame of a fresh process: loading the
// shared libraries and the static objects count too. The child says when
// its main began, which splits the time into the loader's share and the
// game's; its processor time shows how much of the rest was waiting for a
// busy machine.
void startUpWholeProcess(benchmark::State& state)
{
    double beforeMain = 0;  // seconds, summed over the iterations
    double childCpu = 0;    // the child's processor time, its end included
    for (auto _ : state) {
        int ends[2];
        if (pipe(ends) != 0) {
            state.SkipWithError("pipe failed");
            return;
        }
        fcntl(ends[0], F_SETFD, FD_CLOEXEC);
        const std::string fdArgument = "--first-frame-fd=" + std::to_string(ends[1]);

        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            const int nowhere = open("/dev/null", O_WRONLY);
            if (nowhere >= 0) dup2(nowhere, STDOUT_FILENO);
            execl("/proc/self/exe", "zenk-frame-bench", fdArgument.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        std::int64_t mainEntered = 0;
        const ssize_t got = child > 0 ? read(ends[0], &mainEntered, sizeof mainEntered) : -1;
        const auto end = std::chrono::steady_clock::now();
        close(ends[0]);
        int status = 0;
        rusage usage{};
        if (child > 0) wait4(child, &status, 0, &usage);
        childCpu += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
        if (got != sizeof mainEntered) {
            state.SkipWithError("the child ended before its first frame");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        const std::int64_t started = std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
        beforeMain += static_cast<double>(mainEntered - started) * 1e-9;
    }
    state.counters["beforeMain"] = benchmark::Counter(beforeMain, benchmark::Counter::kAvgIterations);
    state.counters["childCpu"] = benchmark::Counter(childCpu, benchmark::Counter::kAvgIterations);
}

}  // namespace

// The medians of repeated runs, since a busy machine makes single runs
// wander.
void registerBenchmarks()
{
    for (const FrameVariant& variant : frameVariants())
        benchmark::RegisterBenchmark((std::string("Frame/") + variant.name).c_str(), frame, &variant)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("StartUp/inProcess", startUpInProcess)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("StartUp/wholeProcess", startUpWholeProcess)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(4)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

int firstFrameChild(int fd, std::int64_t mainEntered)
{
    silenceGame();
    startUp();
    firstFrame();
    const bool told = write(fd, &mainEntered, sizeof mainEntered) == sizeof mainEntered;
    close(fd);
    return told ? 0 : 1;
}

}  // namespace zenkbench
