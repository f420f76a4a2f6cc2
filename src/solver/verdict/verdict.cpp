#include "solver/verdict/verdict.h"

#include <cstdio>

#include "map/boardSize.h"
#include "rules/cellKind.h"

namespace {

const char* const kindNames[] = {"square", "disc", "gem", "triangle"};

// "the disc", "the disc or the triangle", "the square, the disc or the gem".
std::string eitherOf(const std::string& kinds)
{
    std::string text;
    for (size_t i = 0; i < kinds.size(); i += 2) {
        if (i > 0) text += i + 2 >= kinds.size() ? " or " : ", ";
        text += std::string("the ") + kindName(kinds[i] - '0');
    }
    return text;
}

// The kinds a merge by choice must take: those that solve the level when
// every merge picks that kind, or, where no one kind does or that is not
// known, the solution's choices in turn.
std::string kindsToChoose(const LevelReport& report)
{
    if (report.kindsThatWork == "0,1,2,3") return "any kind";
    if (report.kindsThatWork != "none" && report.kindsThatWork != "undecided")
        return eitherOf(report.kindsThatWork);
    std::string kinds;
    for (const Step& step : report.solution)
        if (step.choice >= 0)
            kinds += (kinds.empty() ? "the " : ", then the ") + std::string(kindName(step.choice));
    return kinds;
}

// "3.5 million positions", "120,000 positions".
std::string positionsText(size_t positions)
{
    char text[32];
    if (positions >= 1000000) {
        std::snprintf(text, sizeof text, "%.1f million", static_cast<double>(positions) / 1e6);
        return std::string(text) + " positions";
    }
    std::string digits = std::to_string(positions);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return digits + " positions";
}

}  // namespace

const char* kindName(int kind) { return kind >= 0 && kind < pieceKinds ? kindNames[kind] : "piece"; }

LevelReport verdictReport(const Board& board, LevelStart start,
                          const std::function<void(size_t positions)>& progress, size_t memoryBudget,
                          const VerdictFound& found)
{
    SearchOptions options;
    options.findDeadEnds = false;
    options.exploreAll = true;
    options.memoryBudget = memoryBudget;
    options.progress = progress;
    const LevelReport facts = boardFacts(board, 0, start);
    // A board the verdict will turn down for what it shows is not called
    // solvable on the way.
    if (found && facts.sizeOk && facts.startWalkable && facts.pieces > 0)
        options.found = [&](const SearchResult& result) {
            LevelReport interim = facts;
            describeResult(interim, result);
            if (interim.enclosed) found(interim);
        };
    return checkBoard(board, 0, start, options);
}

std::string verdictText(const LevelReport& report)
{
    if (!report.error.empty()) return report.error;
    if (!report.sizeOk) return notABoardText();
    if (report.pieces == 0) return "no piece";
    if (!report.startWalkable) return "the start is not on floor";
    if (!report.enclosed) return "not enclosed";
    if (!report.solvable && !report.complete)
        return "Could not decide within the memory this page may use (" +
               positionsText(report.states) + "). More walls or fewer pieces decide sooner.";
    if (!report.solvable) return "no solution";
    std::string text = (report.fewestProved ? "solvable in " : "solvable in at most ") +
                       std::to_string(report.steps) + " steps";
    if (report.choiceNeeded) text += ", choosing " + kindsToChoose(report);
    return text;
}

std::string notABoardText()
{
    return "not a " + std::to_string(boardColumns) + " x " + std::to_string(boardRows) + " board of cells " +
           std::to_string(Piece0) + " to " + std::to_string(Floor);
}

std::string interimVerdictText(const LevelReport& report)
{
    return "solvable: a solution in " + std::to_string(report.steps) +
           " steps; looking for fewer\u2026";
}
