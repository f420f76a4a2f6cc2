// zenk-frame-bench: what a frame and the start-up of the game cost.
//
//   zenk-frame-bench [benchmark flags]        the benchmarks, then a summary
//   zenk-frame-bench --frames=N --variant=V   N frames of one variant, for
//                                             counting instructions under callgrind
//   zenk-frame-bench --check                  every variant draws the same frame

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <map>
#include <string>

#include "benchGame.h"
#include "benchmarks.h"
#include "driver/gameState.h"
#include "frameVariants.h"

using namespace zenkbench;

namespace {

constexpr double frameAim = 1.10;      // shipped sheet against the floor
constexpr double startUpAimMs = 50.0;

// The console report, keeping each benchmark's time per iteration (the
// median where a benchmark is repeated) for the summary that follows it.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    struct Figure {
        double seconds = 0;     // real time
        double cpuSeconds = 0;  // this process's processor time
        double beforeMain = 0;  // StartUp/wholeProcess only, like childCpu
        double childCpu = 0;
    };
    std::map<std::string, Figure> figures;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (skipped(run, 0) || (run.run_type == Run::RT_Aggregate && !median) || run.iterations <= 0) continue;
            Figure& figure = figures[run.run_name.function_name];
            // Aggregates keep their times scaled the same way, so one
            // division serves both.
            figure.seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            figure.cpuSeconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            figure.beforeMain = counter(run, "beforeMain");
            figure.childCpu = counter(run, "childCpu");
        }
    }

private:
    // Benchmark 1.8 replaced a run's error flag with the reason it was
    // skipped; Debian 12 has the one, Debian 13 the other.
    template <typename R>
    static auto skipped(const R& run, int) -> decltype(run.skipped, bool())
    {
        return static_cast<int>(run.skipped) != 0;
    }
    template <typename R>
    static bool skipped(const R& run, long)
    {
        return run.error_occurred;
    }

    static double counter(const Run& run, const char* name)
    {
        const auto found = run.counters.find(name);
        return found == run.counters.end() ? 0.0 : found->second.value;
    }

};

const char* verdict(bool met) { return met ? "met" : "NOT met"; }

// Real time is what a player waits; processor time shows how much of it
// was this program's own work on a machine busy with other things.
void printSummary(const std::map<std::string, SummaryReporter::Figure>& figures)
{
    std::ostream& out = reportStream();
    out << std::fixed << std::setprecision(2);
    const auto floor = figures.find(std::string("Frame/") + floorVariant);
    if (floor != figures.end()) {
        out << "\nFrame: " << tilesPerFrame << " tile copies and a flip, 448x320x16, dummy video"
            << " (median real time, ratio of processor times)\n";
        for (const FrameVariant& variant : frameVariants()) {
            const auto found = figures.find(std::string("Frame/") + variant.name);
            if (found == figures.end()) continue;
            const double ratio = found->second.cpuSeconds / floor->second.cpuSeconds;
            out << "  " << std::left << std::setw(15) << variant.name << std::right << std::setw(9)
                << found->second.seconds * 1e6 << " us " << std::setw(6) << ratio << " x floor  "
                << variant.what;
            if (std::strcmp(variant.name, "shipped") == 0)
                out << "  [aim <= " << frameAim << ": " << verdict(ratio <= frameAim) << "]";
            out << "\n";
        }
    }
    out << "Start-up to the first frame (tiles, tune, cues, level 1), dummy drivers\n";
    for (const char* name : {"StartUp/inProcess", "StartUp/wholeProcess"}) {
        const auto found = figures.find(name);
        if (found == figures.end()) continue;
        const SummaryReporter::Figure& figure = found->second;
        const double ms = figure.seconds * 1e3;
        out << "  " << std::left << std::setw(15) << (name + 8) << std::right << std::setw(9) << ms
            << " ms  [aim < " << static_cast<int>(startUpAimMs) << " ms: " << verdict(ms < startUpAimMs) << "]";
        if (figure.beforeMain > 0)
            out << "  of which " << figure.beforeMain * 1e3 << " ms before main (exec, shared libraries);"
                << " child processor time " << figure.childCpu * 1e3 << " ms";
        else
            out << "  processor time " << figure.cpuSeconds * 1e3 << " ms";
        out << "\n";
    }
    if (!levelOneLoaded()) out << "Note: maps/map_01.dat is missing; the board was all tile 0.\n";
}

// Every variant must put the same picture on the screen, or the comparison
// is not of like with like.
int checkVariantsAgree()
{
    ensureStarted();
    if (!tileSheet) {
        reportStream() << "no tile sheet loaded\n";
        return 1;
    }
    std::vector<std::uint8_t> expected;
    int failures = 0;
    for (const FrameVariant& variant : frameVariants()) {
        PreparedFrame prepared(variant);
        if (!prepared.ready()) {
            reportStream() << variant.name << ": could not be prepared\n";
            ++failures;
            continue;
        }
        SDL_FillRect(screen, nullptr, 0x1234);
        prepared.draw();
        const std::vector<std::uint8_t> pixels = screenPixels();
        if (expected.empty()) {
            expected = pixels;
        } else if (pixels != expected) {
            reportStream() << variant.name << ": draws a different frame\n";
            ++failures;
        }
        if (pixels.size() != 448u * 320u * 2u) {
            reportStream() << variant.name << ": screen is not 448x320x16\n";
            ++failures;
        }
    }
    if (failures == 0) reportStream() << "all " << frameVariants().size() << " variants draw the same frame\n";
    return failures == 0 ? 0 : 1;
}

int countFrames(long frames, const std::string& variantName)
{
    const FrameVariant* variant = findVariant(variantName);
    if (!variant || frames <= 0) {
        reportStream() << "usage: --frames=N --variant=";
        for (const FrameVariant& v : frameVariants()) reportStream() << v.name << (&v == &frameVariants().back() ? "\n" : "|");
        return 2;
    }
    ensureStarted();
    PreparedFrame prepared(*variant);
    if (!prepared.ready()) {
        reportStream() << "no tile sheet or screen to draw with\n";
        return 1;
    }
    runFrames(prepared, frames);
    return 0;
}

bool takeValue(const char* argument, const char* flag, std::string& value)
{
    const std::size_t length = std::strlen(flag);
    if (std::strncmp(argument, flag, length) != 0) return false;
    value = argument + length;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::int64_t mainEntered =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    prepareProcess();
    silenceGame();

    std::string frames, variant, fd;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        takeValue(argv[i], "--frames=", frames);
        takeValue(argv[i], "--variant=", variant);
        takeValue(argv[i], "--first-frame-fd=", fd);
        if (std::strcmp(argv[i], "--check") == 0) check = true;
    }
    if (!fd.empty()) return firstFrameChild(std::atoi(fd.c_str()), mainEntered);
    if (check) return checkVariantsAgree();
    if (!frames.empty()) return countFrames(std::atol(frames.c_str()), variant);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ensureStarted();
    if (tileSheet) benchmark::AddCustomContext("tile sheet", describeFormat(tileSheet->format));
    if (screen) benchmark::AddCustomContext("screen", describeFormat(screen->format));
    registerBenchmarks();

    SummaryReporter reporter;
    reporter.SetOutputStream(&reportStream());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter.figures);
    benchmark::Shutdown();
    return 0;
}
