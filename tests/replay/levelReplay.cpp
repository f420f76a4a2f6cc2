/*
 * Turns a solver's move line into key presses and plays them through the game's frame code until
 * the level changes. Plain steps set the key state and queue events frame by frame, while a merge
 * by choice needs its whole script ready beforehand, because the game asks for the kind inside the
 * frame of the key-down. The globals `level` and `chosenKind` carry over from step to step, so
 * steps must be played in order.
 */
#include "levelReplay.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "driver/driver.h"
#include "driver/gameState.h"
#include "gameWatch.h"
#include "present/present.h"
#include "scriptedEvents.h"
#include "testSupport.h"

namespace zenktest {

// A digit amends the step before it instead of adding one: "LRDUR1RR" has eight characters but
// gives seven steps. An empty line succeeds with no steps, and after a failure `steps` still holds
// what was read up to the bad letter.
bool parseSolution(const std::string& line, std::vector<SolutionStep>& steps, std::string& error)
{
    steps.clear();
    for (char letter : line) {
        switch (letter) {
        case 'U': steps.push_back({SDLK_UP, -1}); break;
        case 'D': steps.push_back({SDLK_DOWN, -1}); break;
        case 'L': steps.push_back({SDLK_LEFT, -1}); break;
        case 'R': steps.push_back({SDLK_RIGHT, -1}); break;
        case '0': case '1': case '2': case '3':
            // The empty test must come first, as back() needs an element. "3R" fails on it, and
            // "R12" fails at the 2 because the step already has its kind.
            if (steps.empty() || steps.back().chosenKind >= 0) {
                error = std::string("a kind digit that follows no step: ") + letter;
                return false;
            }
            steps.back().chosenKind = letter - '0';
            break;
        default:
            error = std::string("not a step: '") + letter + "'";
            return false;
        }
    }
    return true;
}

bool solveWithSolver(const std::string& solver, const std::string& mapFile, int col, int row,
                     std::string& line, std::string& error)
{
    const std::string command =
        "'" + solver + "' --moves '" + mapFile + "' " + std::to_string(col) + " " + std::to_string(row);
    FILE* output = popen(command.c_str(), "r");
    if (!output) {
        error = "cannot run " + command;
        return false;
    }
    line.clear();
    // Only the first line is taken; `c` stays an int so that EOF differs from every byte.
    for (int c = std::fgetc(output); c != EOF && c != '\n'; c = std::fgetc(output)) line += static_cast<char>(c);
    const int status = pclose(output);
    // popen() succeeds as soon as the shell starts, so a solver that cannot be run shows up only
    // here, as a non-zero exit.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = command + " failed (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

void playFrame()
{
    // Frames add up across calls, so without the reset a long solution would reach the stall limit
    // though no frame waited.
    resetStallGuard();
    runFrame();
}

void playStep(const SolutionStep& step)
{
    if (step.chosenKind < 0) {
        const int levelBefore = level;
        holdKey(step.key);
        pushKeyDown(step.key);
        playFrame();
        releaseAllKeys();
        // Once the level is complete the release belongs to the next level,
        // which is not this replay's to play.
        if (level != levelBefore) return;
        pushKeyUp(step.key);
        playFrame();
        return;
    }
    // Kinds go round in a ring of four, and adding 4 keeps the remainder from going negative. From
    // kind 0 to kind 3, ups is 3 and downs is 1, so Down is pressed once. A distance of 2 goes up;
    // a distance of 0 leaves just Return.
    const int ups = (step.chosenKind - chosenKind + 4) % 4;
    const int downs = (chosenKind - step.chosenKind + 4) % 4;
    const SDLKey turn = ups <= downs ? SDLK_UP : SDLK_DOWN;
    std::vector<ScriptedEvent> script{keyDown(step.key, {step.key}), keyUp(step.key, {})};
    for (int press = 0; press < std::min(ups, downs); ++press) {
        script.push_back(keyDown(turn, {turn}));
        script.push_back(keyUp(turn, {}));
    }
    script.push_back(keyDown(SDLK_RETURN, {SDLK_RETURN}));
    script.push_back(keyUp(SDLK_RETURN, {}));
    setScript(script);
    playFrame();
    // Events left over mean that the frame ended without asking for them; clearScript() below
    // keeps them from reaching a later step.
    EXPECT_TRUE(scriptUsedUp()) << "the step opened no kind selection";
    EXPECT_EQ(chosenKind, step.chosenKind);
    clearScript();
}

int playSolution(const std::vector<SolutionStep>& steps, void (*onStep)(int step, int of))
{
    const int startLevel = level;
    const int count = static_cast<int>(steps.size());
    for (int i = 0; i < count; ++i) {
        // Called before the step, so a step that ends the program has already been reported.
        if (onStep) onStep(i + 1, count);
        playStep(steps[i]);
        // Any remaining steps were meant for the old level, so play stops at once.
        if (level != startLevel) return i + 1;
    }
    return 0;
}

}  // namespace zenktest
