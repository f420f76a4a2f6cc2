// The puzzles of the day: the calendar, the week's curve of tiers, and the
// shipped list, whose days may be added to but never changed.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generate/daily.h"
#include "levelHash.h"

namespace {

TEST(Daily, DatesCountAndReadBack)
{
    EXPECT_EQ(daysSinceEpoch({1970, 1, 1}), 0);
    EXPECT_EQ(daysSinceEpoch({2000, 3, 1}), 11017);
    EXPECT_EQ(daysSinceEpoch({2027, 1, 1}), 20819);
    // Round trips on both sides of the leap rules: 11016 is 2000-02-29, a leap day although 2000
    // is a century year, and 47541 is 2100-03-01, right after a February of 28 days.
    for (int32_t day : {0, 11016, 11017, 20819, 21238, 47541}) {
        const CivilDate date = dateOfDay(day);
        EXPECT_EQ(daysSinceEpoch(date), day);
    }
    CivilDate date{0, 0, 0};
    EXPECT_TRUE(dateFromText("2028-02-29", date));
    EXPECT_EQ(dateText(date), "2028-02-29");
    // A well-formed date still fails if the calendar lacks it, as 2027 is no leap year; the next
    // one fails for its one-digit month.
    EXPECT_FALSE(dateFromText("2027-02-29", date));
    EXPECT_FALSE(dateFromText("2027-1-01", date));
}

TEST(Daily, TheWeekRunsFromEasyToHard)
{
    // 2027-01-04 is a Monday.
    const Tier week[7] = {Tier::Easy, Tier::Easy, Tier::Medium, Tier::Medium,
                          Tier::Hard, Tier::Hard, Tier::Hard};
    // Two weeks show that the curve repeats. 4 + day stays at 17 or below, so no date runs past
    // January.
    for (int day = 0; day < 14; ++day) {
        const CivilDate date{2027, 1, 4 + day};
        EXPECT_EQ(weekdayOf(date), day % 7);
        EXPECT_EQ(dailyTier(date), week[day % 7]) << dateText(date);
    }
    // The seed is the date's digits read as one decimal number: 2027 * 10000 + 3 * 100 + 4.
    EXPECT_EQ(dailySeed({2027, 3, 4}), 20270304u);
}

// The line is kept whole beside its fields because the pins hash its exact text, spacing included.
struct Day {
    std::string line;
    std::vector<std::string> fields;
};

std::vector<Day> shippedDays()
{
    std::ifstream in(std::string(ZENK_SOURCE_DIR) + "/data/daily/days.txt");
    std::vector<Day> days;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Day day{line, {}};
        for (std::string word; words >> word;) day.fields.push_back(word);
        days.push_back(day);
    }
    return days;
}

TEST(Daily, PinnedDaysAreUnchanged)
{
    std::map<std::string, std::string> lines;
    // Keyed by the date as text, so pins are matched whatever their order.
    for (const Day& day : shippedDays()) lines[day.fields.at(0)] = day.line;
    std::ifstream pins(std::string(ZENK_SOURCE_DIR) + "/tests/generate/dailyPins.txt");
    int pinned = 0;
    for (std::string line; std::getline(pins, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string date, hash;
        words >> date >> hash;
        ++pinned;
        ASSERT_TRUE(lines.count(date)) << date << " is gone from the list";
        // The lookup can't insert an empty line here, since the assertion above has ended the test
        // for a missing date.
        EXPECT_EQ(std::stoull(hash, nullptr, 16), fnv1a64(lines[date])) << date << " has changed";
    }
    // Without this floor, a pin file that is missing or cut short would pass with little or
    // nothing compared.
    EXPECT_GE(pinned, 460);
}

TEST(Daily, TheListRunsDayByDayWithTheDaysTierAndSeed)
{
    const std::vector<Day> days = shippedDays();
    ASSERT_GE(days.size(), 460u);
    int32_t expected = daysSinceEpoch({2027, 1, 1});
    for (const Day& day : days) {
        ASSERT_EQ(day.fields.size(), 7u) << day.line;
        CivilDate date{0, 0, 0};
        ASSERT_TRUE(dateFromText(day.fields[0], date)) << day.line;
        // Counting up by one per line rules out gaps, repeats and disorder; after a gap, every
        // later line fails too.
        EXPECT_EQ(daysSinceEpoch(date), expected++) << day.line;
        EXPECT_EQ(day.fields[1], tierName(dailyTier(date)));
        const uint32_t seed = static_cast<uint32_t>(std::stoul(day.fields[2]));
        // A listed seed may lie above the date's own, by less than dailySeedsTried.
        EXPECT_GE(seed, dailySeed(date));
        EXPECT_LT(seed, dailySeed(date) + dailySeedsTried);
    }
}

// The week past the list: the level the page makes, on its easy and medium
// days (the hard ones are slow, and the generator's tests make some).
TEST(Daily, PastTheListTheDayIsMadeFromItsDate)
{
    const std::vector<Day> days = shippedDays();
    CivilDate last{0, 0, 0};
    ASSERT_TRUE(dateFromText(days.back().fields[0], last));
    int made = 0;
    for (int32_t after = 1; after <= 7; ++after) {
        const CivilDate date = dateOfDay(daysSinceEpoch(last) + after);
        if (dailyTier(date) == Tier::Hard) continue;
        ++made;
        uint32_t seed = 0;
        const GeneratedLevel level = dailyLevel(date, seed);
        ASSERT_TRUE(level.found) << dateText(date);
        EXPECT_EQ(seed, dailySeed(date));
        EXPECT_TRUE(inBand(dailyTier(date), level.difficulty));
    }
    // Seven days in a row hold each weekday once, so leaving out the three hard ones makes four
    // wherever the list ends.
    EXPECT_EQ(made, 4);
}

// Across reverses each row and down swaps the two rows. The start in the middle column stays put
// across (3 - 1 - 1 = 1) but moves from row 0 to row 1 down; left at row 0 it is another puzzle,
// so the key must differ.
TEST(Daily, MirrorImagesShareAKey)
{
    Board board;
    board.sizeX = 3;
    board.sizeY = 2;
    board.cells = {6, 7, 1, 7, 5, 6};
    Board across = board, down = board;
    across.cells = {1, 7, 6, 6, 5, 7};
    down.cells = {7, 5, 6, 6, 7, 1};
    const std::string key = mirrorFreeKey(board, {1, 0});
    EXPECT_EQ(mirrorFreeKey(across, {1, 0}), key);
    EXPECT_EQ(mirrorFreeKey(down, {1, 1}), key);
    EXPECT_NE(mirrorFreeKey(down, {1, 0}), key);
}

}  // namespace
