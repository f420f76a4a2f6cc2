// The editor's verdict as a player draws: seeded drawing sessions (the
// editor's new level, then an edit at a time, drawingSession.h) and seeded
// rooms up to 12 x 8 cells with 12 pieces. For each board: whether it was
// decided, when the first answer came ("solvable" with a solution, or "no
// solution"), when the fewest steps were proved (processor time), and the
// positions stored. With CAP, a verdict still going after CAP seconds of
// processor time is left where it is: its answer so far counts, and the
// positions it had stored.
//
//   sessionBench [SESSIONS [ROOM SEEDS [CAP]]]   (6, 3 and no cap by default)

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "rooms/drawingSession.h"
#include "rooms/roomGenerator.h"
#include "solver/verdict/verdict.h"

namespace {

// Processor time, so that other work on a busy machine doesn't count; on an
// idle one it is the time a player waits.
double cpuMs() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Thrown from the verdict's progress to leave it at the cap.
struct CapReached {};
double capMs = 0;  // none

struct Timing {
    bool decided = false;     // "solvable..." or "no solution"
    bool solvable = false;
    bool proved = false;      // the fewest steps
    double firstMs = 0;       // the first answer
    double provedMs = -1;     // the fewest proved, or -1
    size_t positions = 0;
    std::string verdict;
};

Timing timeVerdict(const GeneratedRoom& level)
{
    Timing timing;
    const double began = cpuMs();
    const auto since = [&] { return cpuMs() - began; };
    double foundMs = -1;
    size_t mostPositions = 0;
    const auto progress = [&](size_t positions) {
        mostPositions = std::max(mostPositions, positions);
        if (capMs > 0 && since() > capMs) throw CapReached();
    };
    LevelReport report, heard;
    bool capped = false;
    try {
        report = verdictReport(level.board, level.start, progress, verdictMemoryBudget,
                               [&](const LevelReport& interim) {
                                   foundMs = since();
                                   heard = interim;
                               });
    } catch (const CapReached&) {
        // The answer heard so far, if any, not proved the fewest.
        capped = true;
        report = heard;
        report.fewestProved = false;
        report.complete = false;
        report.states = mostPositions;
    }
    const double endMs = since();
    timing.solvable = report.solvable;
    timing.decided = report.solvable || report.complete;
    timing.proved = report.solvable && report.fewestProved;
    timing.firstMs = foundMs >= 0 ? foundMs : endMs;
    if (timing.proved) timing.provedMs = endMs;
    timing.positions = report.states;
    timing.verdict = !capped             ? verdictText(report)
                     : report.solvable ? interimVerdictText(report) + " (left at the cap)"
                                       : "undecided at the cap";
    return timing;
}

double median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double worst(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// The figures of a set of boards, on one line.
void summarise(const char* name, const std::vector<Timing>& timings)
{
    std::vector<double> first, proved;
    int decided = 0, solvable = 0;
    for (const Timing& t : timings) {
        decided += t.decided;
        solvable += t.solvable;
        first.push_back(t.firstMs);
        if (t.proved) proved.push_back(t.provedMs);
    }
    std::printf("%s: %d boards, %d decided, %d solvable, fewest proved on %zu; first answer median "
                "%.0f ms, worst %.0f ms; fewest proved median %.0f ms, worst %.0f ms\n",
                name, static_cast<int>(timings.size()), decided, solvable, proved.size(),
                median(first), worst(first), median(proved), worst(proved));
}

void printRow(const std::string& name, const Timing& t)
{
    std::printf("%-14s %-7s %9.0f %10s %10zu  %s\n", name.c_str(), t.decided ? "yes" : "NO",
                t.firstMs, t.proved ? std::to_string(static_cast<long>(t.provedMs)).c_str() : "-",
                t.positions, t.verdict.c_str());
    std::fflush(stdout);
}

const char* const header = "board          decided  first ms  proved ms  positions  verdict\n";

}  // namespace

int main(int argc, char** argv)
{
    const int sessions = argc > 1 ? std::atoi(argv[1]) : 6;
    const int roomSeeds = argc > 2 ? std::atoi(argv[2]) : 3;
    capMs = argc > 3 ? 1000.0 * std::atof(argv[3]) : 0;

    std::printf("Drawing sessions: the verdict after each of %d edits\n%s", sessionEdits, header);
    std::vector<Timing> sessionTimings;
    for (int seed = 1; seed <= sessions; ++seed) {
        int edit = 0;
        for (const GeneratedRoom& level : drawingSession(static_cast<uint32_t>(seed))) {
            const Timing t = timeVerdict(level);
            printRow("s" + std::to_string(seed) + " edit " + std::to_string(++edit), t);
            sessionTimings.push_back(t);
        }
    }
    summarise("sessions", sessionTimings);

    std::printf("\nSeeded rooms (zenk-solve --room W H PIECES SEED)\n%s", header);
    std::vector<Timing> roomTimings;
    static const int sizes[][2] = {{8, 6}, {10, 7}, {12, 8}};
    for (const auto& size : sizes)
        for (int pieces : {8, 10, 12})
            for (int seed = 1; seed <= roomSeeds; ++seed) {
                GeneratedRoom room;
                std::string error;
                if (!generateRoom(size[0], size[1], pieces, static_cast<uint32_t>(seed), room, error))
                    continue;
                const Timing t = timeVerdict(room);
                printRow(std::to_string(size[0]) + "x" + std::to_string(size[1]) + " p" +
                             std::to_string(pieces) + " s" + std::to_string(seed),
                         t);
                roomTimings.push_back(t);
            }
    summarise("rooms", roomTimings);
    return 0;
}
