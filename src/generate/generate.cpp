#include "generate/generate.h"

#include "generate/candidate.h"

namespace {

bool stepsInBand(const TierBand& band, int steps)
{
    return steps >= band.fewestStepsLow && steps <= band.fewestStepsHigh;
}

// The rest of the candidate's figures, once its fewest steps are known to
// be in the band, measured no further than the first one out of it: each
// costs more searches than the one before.
bool rateInBand(Tier tier, const Candidate& candidate, const RatingLimits& limits, Difficulty& difficulty)
{
    if (!countDeadFirstPushes(candidate.board, candidate.start, limits, difficulty) ||
        (tierBand(tier).needsDeadEndPush && difficulty.deadFirstPushes == 0))
        return false;
    if (!measureOrder(candidate.board, candidate.start, limits, difficulty)) return false;
    difficulty.rating = ratingOf(difficulty);
    return inBand(tier, difficulty);
}

// The solution played by the game's rules from the start clears the level.
bool clears(const Candidate& candidate, const std::vector<Step>& solution)
{
    Board board = candidate.board;
    int col = candidate.start.col, row = candidate.start.row;
    return replay(board, col, row, solution) && isSolved(board);
}

}  // namespace

bool inBand(Tier tier, const Difficulty& difficulty)
{
    const TierBand& band = tierBand(tier);
    return stepsInBand(band, difficulty.steps) && difficulty.rating >= band.ratingLow &&
           difficulty.rating <= band.ratingHigh &&
           (!band.needsDeadEndPush || difficulty.deadFirstPushes > 0) &&
           (!band.needsOrder || difficulty.order != OrderNeed::Greedy);
}

GeneratedLevel generateLevel(Tier tier, uint32_t seed, const GenerateLimits& limits)
{
    // The tier in the high half, so that each tier's seeds draw apart.
    SeededRandom random((static_cast<uint64_t>(tier) + 1) << 32 | seed);
    const TierBand& band = tierBand(tier);
    GeneratedLevel level;
    // A candidate too short to be in the band climbs: one small change at a
    // time, kept where it still clears and takes more steps, until it is in
    // the band, or overshoots, or has had its changes.
    while (level.candidatesTried < limits.candidates) {
        Candidate best = drawCandidate(tier, random);
        ++level.candidatesTried;
        Difficulty difficulty;
        std::vector<Step> solution;
        if (!solveFewest(best.board, best.start, limits.rating, difficulty, solution)) continue;
        int bestSteps = difficulty.steps;
        for (int change = 0; change <= limits.changes && level.candidatesTried < limits.candidates;
             ++change) {
            Candidate trial = best;
            if (change > 0) {
                mutateCandidate(trial, random);
                ++level.candidatesTried;
                if (!solveFewest(trial.board, trial.start, limits.rating, difficulty, solution) ||
                    difficulty.steps <= bestSteps)
                    continue;
            }
            if (difficulty.steps > band.fewestStepsHigh) break;
            best = trial;
            bestSteps = difficulty.steps;
            if (difficulty.steps < band.fewestStepsLow || !rateInBand(tier, best, limits.rating, difficulty) ||
                !clears(best, solution))
                continue;
            level.found = true;
            level.board = best.board;
            level.start = best.start;
            level.solution = solution;
            level.difficulty = difficulty;
            return level;
        }
    }
    return level;
}

bool seedFromText(const std::string& text, uint32_t& seed)
{
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long long value = std::stoull(text);
    if (value > UINT32_MAX) return false;
    seed = static_cast<uint32_t>(value);
    return true;
}
