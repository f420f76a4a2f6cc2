/*
 * Writes a solution as a compact line of letters, reads such a line back, lays it out for a reader
 * and counts its figures. movesLine and parseMovesLine share one format: a letter for each step,
 * followed by a digit where the step chooses a kind. Reading restores only directions and choices,
 * so figuresOf, which needs pushes and outcomes, finds none in steps read from a line.
 */
#include "solver/verdict/solutionText.h"

#include <sstream>

namespace {

// Both tables are indexed by the value of Direction, so their order must follow that enum.
const char moveLetters[] = "UDLR";
const char* const directionNames[] = {"Up", "Down", "Left", "Right"};

}  // namespace

std::string movesLine(const std::vector<Step>& steps)
{
    std::string line;
    for (const Step& step : steps) {
        line += moveLetters[static_cast<int>(step.direction)];
        if (step.choice >= 0) line += static_cast<char>('0' + step.choice);
    }
    return line;
}

bool parseMovesLine(const std::string& line, std::vector<Step>& steps)
{
    steps.clear();
    for (char c : line) {
        if (c >= '0' && c <= '3') {
            // A digit belongs to the step before it and a step takes only one, so "2U" and "U12"
            // are refused. After a refusal, `steps` still holds what was read up to there.
            if (steps.empty() || steps.back().choice >= 0) return false;
            steps.back().choice = c - '0';
            continue;
        }
        const std::string letters = moveLetters;
        const size_t d = letters.find(c);
        if (d == std::string::npos) return false;
        Step step;
        step.direction = static_cast<Direction>(d);
        steps.push_back(step);
    }
    return true;
}

std::string readableSolution(const std::vector<Step>& steps)
{
    std::ostringstream out;
    int group = 0;
    for (size_t i = 0; i < steps.size();) {
        // A group runs on while the arrow stays the same; a choice ends it.
        size_t end = i + 1;
        // The steps R, R, R2, R give "Right x3, then choose kind 2" and then a separate "Right".
        while (end < steps.size() && steps[end].direction == steps[i].direction &&
               steps[end - 1].choice < 0)
            ++end;
        ++group;
        out << (group < 10 ? "   " : group < 100 ? "  " : " ") << group << ". "
            << directionNames[static_cast<int>(steps[i].direction)];
        if (end - i > 1) out << " x" << end - i;
        if (steps[end - 1].choice >= 0)
            out << ", then choose kind " << steps[end - 1].choice
                << " (Up/Down to change it, Return to confirm)";
        out << '\n';
        i = end;
    }
    return out.str();
}

const char* const usesLegend =
    "S slide, K sink, F fill, W merge into wall, A merge away, C merge by choice";

SolutionFigures figuresOf(const std::vector<Step>& steps)
{
    // The letters in the order of PushOutcome, up to Collide.
    const char letters[] = "SKFWAC";
    bool used[6] = {};
    SolutionFigures figures;
    figures.steps = static_cast<int>(steps.size());
    for (const Step& step : steps) {
        if (!step.push) continue;
        ++figures.pushes;
        if (step.outcome == PushOutcome::MergeByChoice) ++figures.choices;
        const int outcome = static_cast<int>(step.outcome);
        // Outcomes past the six letters still count as pushes but leave no mark.
        if (outcome < 6) used[outcome] = true;
    }
    // The text has six places whatever happened: slides and a merge into a wall give "S--W--", and
    // no push at all gives six dashes.
    for (int i = 0; i < 6; ++i) figures.uses += used[i] ? letters[i] : '-';
    return figures;
}
