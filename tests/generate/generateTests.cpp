// The level generator: the same tier and seed make the same level, each
// level is cleared by its solution and proved the fewest steps in its
// tier's band, and the rating ranks the shipped levels as they come.

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "generate/generate.h"
#include "levelHash.h"
#include "rules/cellKind.h"

namespace {

std::string described(const GeneratedLevel& level)
{
    return levelHashText(level.board, level.start) + " " + std::to_string(level.difficulty.steps) + " " +
           std::to_string(level.difficulty.rating);
}

TEST(Generator, SameTierAndSeedGiveTheSameLevel)
{
    for (Tier tier : {Tier::Easy, Tier::Medium}) {
        const GeneratedLevel first = generateLevel(tier, 8812);
        const GeneratedLevel again = generateLevel(tier, 8812);
        ASSERT_TRUE(first.found);
        EXPECT_EQ(described(first), described(again));
        EXPECT_EQ(movesLine(first.solution), movesLine(again.solution));
        EXPECT_EQ(first.candidatesTried, again.candidatesTried);
    }
}

// Written once from a run: a change to how levels are made shows here, and
// the page's generator must give the same hashes.
struct Pinned {
    Tier tier;
    uint32_t seed;
    uint64_t hash;  // fnv1a64 of the cells, the start, the fewest steps and the rating
};
const Pinned pinned[] = {
    {Tier::Easy, 1, 0x3fba8309c79fc0c2ull},
    {Tier::Easy, 4294967295u, 0x44237787261be0beull},
    {Tier::Medium, 8812, 0x5a73e749f6f60b42ull},
    {Tier::Hard, 7, 0x1d67e523c52f638cull},
};

TEST(Generator, PinnedSeedsMakeThePinnedLevels)
{
    for (const Pinned& pin : pinned) {
        const GeneratedLevel level = generateLevel(pin.tier, pin.seed);
        ASSERT_TRUE(level.found) << tierName(pin.tier) << ' ' << pin.seed;
        EXPECT_EQ(fnv1a64(described(level)), pin.hash)
            << tierName(pin.tier) << ' ' << pin.seed << ": " << std::hex << fnv1a64(described(level));
    }
}

// Some push the figure can make first leaves a level that can't be cleared.
bool someFirstPushIsDead(const GeneratedLevel& level)
{
    const Board& board = level.board;
    std::vector<int> reach{board.index(level.start.col, level.start.row)};
    std::vector<bool> seen(board.cells.size(), false);
    seen[reach[0]] = true;
    for (size_t i = 0; i < reach.size(); ++i)
        for (Direction direction : allDirections)
            for (int choice = Piece0; choice <= Piece3; ++choice) {
                Board after = board;
                int player = reach[i];
                Step step;
                step.direction = direction;
                step.choice = choice;
                if (!playStep(after, player, step)) break;
                if (!step.push) {
                    if (!seen[player]) reach.push_back(player);
                    seen[player] = true;
                    break;
                }
                if (!solve(after, player % board.sizeX, player / board.sizeX).solvable) return true;
                if (step.outcome != PushOutcome::MergeByChoice) break;
            }
    return false;
}

struct Seeds {
    Tier tier;
    std::vector<uint32_t> seeds;
    int fewestLow, fewestHigh;  // the tier's range of fewest steps (docs/generator.md)
};

TEST(Generator, EachLevelIsClearedByItsSolutionInFewestStepsInItsBand)
{
    const Seeds table[] = {
        {Tier::Easy, {0, 1, 2, 3, 4, 5, 6, 7, 100, 65535}, 8, 16},
        {Tier::Medium, {0, 1, 2, 3, 99}, 17, 32},
        {Tier::Hard, {0, 1}, 33, 60},
    };
    for (const Seeds& row : table)
        for (uint32_t seed : row.seeds) {
            const GeneratedLevel level = generateLevel(row.tier, seed);
            SCOPED_TRACE(std::string(tierName(row.tier)) + " " + std::to_string(seed));
            ASSERT_TRUE(level.found);
            Board board = level.board;
            int col = level.start.col, startRow = level.start.row;
            EXPECT_TRUE(replay(board, col, startRow, level.solution));
            EXPECT_TRUE(isSolved(board));
            // A search of its own, with the solver's defaults.
            const SearchResult result = solve(level.board, level.start.col, level.start.row);
            ASSERT_TRUE(result.fewestProved);
            EXPECT_EQ(result.solution.size(), level.solution.size());
            EXPECT_EQ(level.difficulty.steps, static_cast<int>(level.solution.size()));
            EXPECT_GE(level.difficulty.steps, row.fewestLow);
            EXPECT_LE(level.difficulty.steps, row.fewestHigh);
            if (row.tier != Tier::Easy) {
                EXPECT_TRUE(someFirstPushIsDead(level));
                EXPECT_NE(level.difficulty.order, OrderNeed::Greedy);
            }
        }
}

// Hard seed 7 takes some 70 boards (the pinned table has its level): fewer
// allowed, it stops at the last, mid-climb or not, and says so.
TEST(Generator, SaysSoWhenItGivesUpAtItsCap)
{
    for (int cap : {1, 10, 40}) {
        GenerateLimits limits;
        limits.candidates = cap;
        const GeneratedLevel level = generateLevel(Tier::Hard, 7, limits);
        EXPECT_FALSE(level.found) << cap;
        EXPECT_EQ(level.candidatesTried, cap);
    }
}

TEST(Generator, TierNamesReadBack)
{
    Tier tier = Tier::Easy;
    EXPECT_TRUE(tierFromName("hard", tier));
    EXPECT_EQ(tier, Tier::Hard);
    EXPECT_TRUE(tierFromName("medium", tier));
    EXPECT_EQ(tier, Tier::Medium);
    EXPECT_FALSE(tierFromName("Hard", tier));
    EXPECT_FALSE(tierFromName("", tier));
    EXPECT_EQ(tierNameList(" or "), "easy, medium or hard");
}

// The page's links and zenk-solve --generate read a seed the same way.
TEST(Generator, ASeedIsReadFromItsDigitsAlone)
{
    const struct {
        const char* text;
        bool read;
        uint32_t seed;
    } cases[] = {
        {"0", true, 0},           {"17", true, 17},         {"007", true, 7},
        {"4294967295", true, UINT32_MAX},                   {"4294967296", false, 0},
        {"99999999999", false, 0}, {"", false, 0},          {"-1", false, 0},
        {"+1", false, 0},         {"1 ", false, 0},         {" 1", false, 0},
        {"1e3", false, 0},        {"0x10", false, 0},
    };
    for (const auto& c : cases) {
        uint32_t seed = 12345;
        EXPECT_EQ(seedFromText(c.text, seed), c.read) << "'" << c.text << "'";
        EXPECT_EQ(seed, c.read ? c.seed : 12345u) << "'" << c.text << "'";
    }
}

// Ranks from 1, ties sharing the mean of their places.
std::vector<double> ranksOf(const std::vector<int>& values)
{
    std::vector<double> ranks(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        int below = 0, equal = 0;
        for (int other : values) {
            below += other < values[i];
            equal += other == values[i];
        }
        ranks[i] = below + (equal + 1) / 2.0;
    }
    return ranks;
}

// Spearman's rho: Pearson's correlation of the ranks.
double spearman(const std::vector<int>& a, const std::vector<int>& b)
{
    const std::vector<double> x = ranksOf(a), y = ranksOf(b);
    const double n = static_cast<double>(x.size());
    double meanX = 0, meanY = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        meanX += x[i] / n;
        meanY += y[i] / n;
    }
    double cov = 0, varX = 0, varY = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        cov += (x[i] - meanX) * (y[i] - meanY);
        varX += (x[i] - meanX) * (x[i] - meanX);
        varY += (y[i] - meanY) * (y[i] - meanY);
    }
    return cov / std::sqrt(varX * varY);
}

TEST(Rating, SpearmanOfAKnownTable)
{
    EXPECT_DOUBLE_EQ(spearman({1, 2, 3, 4}, {10, 20, 30, 40}), 1.0);
    EXPECT_DOUBLE_EQ(spearman({1, 2, 3, 4}, {4, 3, 2, 1}), -1.0);
    // Ranks 1 2.5 2.5 4 against 1 2 3 4: 4.5 / sqrt(4.5 * 5).
    EXPECT_NEAR(spearman({5, 7, 7, 9}, {1, 2, 3, 4}), 4.5 / std::sqrt(22.5), 1e-12);
}

TEST(Rating, RisesWithTheShippedLevelsNumbers)
{
    RatingLimits limits;
    limits.positionsPerSearch = 200000;  // the shipped levels are larger than a generated one
    limits.unitSearches = 2000;
    std::vector<int> numbers, ratings;
    for (int number = 1; number <= levelCount; ++number) {
        Board board;
        std::string error;
        ASSERT_TRUE(readMapFile(std::string(ZENK_SOURCE_DIR) + "/data/maps/" + levelFileName(number), board, error))
            << error;
        Difficulty difficulty;
        std::vector<Step> solution;
        ASSERT_TRUE(rateLevel(board, levelStart(number), limits, difficulty, solution)) << number;
        numbers.push_back(number);
        ratings.push_back(difficulty.rating);
    }
    const double rho = spearman(numbers, ratings);
    RecordProperty("spearman", std::to_string(rho));
    EXPECT_GE(rho, 0.8);
}

}  // namespace
