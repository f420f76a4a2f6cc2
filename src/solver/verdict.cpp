#include "solver/verdict.h"

namespace {

// The kinds a merge by choice must take: those that solve the level when
// every merge picks that kind, or, where no one kind does, the shortest
// solution's choices in turn.
std::string kindsToChoose(const LevelReport& report)
{
    if (report.kindsThatWork == "0,1,2,3") return "any kind";
    std::string kinds;
    if (report.kindsThatWork == "none") {
        for (const Step& step : report.solution)
            if (step.choice >= 0)
                kinds += (kinds.empty() ? "kind " : ", then kind ") + std::to_string(step.choice);
        return kinds;
    }
    for (char kind : report.kindsThatWork)
        kinds += kind == ',' ? std::string(" or ") : std::string(1, kind);
    return "kind " + kinds;
}

}  // namespace

LevelReport verdictReport(const Board& board, LevelStart start,
                          const std::function<void(size_t positions)>& progress, size_t memoryBudget)
{
    SearchOptions options;
    options.findDeadEnds = false;
    options.exploreAll = true;
    options.memoryBudget = memoryBudget;
    options.progress = progress;
    return checkBoard(board, 0, start, options);
}

std::string verdictText(const LevelReport& report)
{
    if (!report.error.empty()) return report.error;
    if (!report.sizeOk) return "not a 14 x 10 board of cells 0 to 7";
    if (report.pieces == 0) return "no piece";
    if (!report.startWalkable) return "the start is not on floor";
    if (!report.enclosed) return "not enclosed";
    if (!report.complete) return "gave up after " + std::to_string(report.states) + " states";
    if (!report.solvable) return "no solution";
    std::string text = "solvable in " + std::to_string(report.steps) + " steps";
    if (report.choiceNeeded) text += ", choosing " + kindsToChoose(report);
    return text;
}
