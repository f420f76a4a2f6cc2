#pragma once

#include <string>
#include <vector>

#include "solver/solve.h"

// The solution as one line for programs: a letter U, D, L or R per step, and
// after a step that merges two kind-2 pieces the digit of the chosen kind,
// for instance "RRD2LU".
std::string movesLine(const std::vector<Step>& steps);

// Reads such a line back. Returns false on any other character, or a digit
// that does not follow a letter.
bool parseMovesLine(const std::string& line, std::vector<Step>& steps);

// The solution for a player to follow: presses of the same arrow grouped, one
// group to a line, and the kind to pick called out at each merge by choice.
std::string readableSolution(const std::vector<Step>& steps);

struct SolutionFigures {
    int steps = 0;
    int pushes = 0;
    int choices = 0;    // merges by choice
    std::string uses;   // which push outcomes occur, as in usesLegend
};

SolutionFigures figuresOf(const std::vector<Step>& steps);

// What the letters of SolutionFigures::uses stand for.
extern const char* const usesLegend;
