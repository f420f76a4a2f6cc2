/*
 * Turns a calendar date into the weekday, tier, seed and text of its puzzle, and reads the text
 * back. The tier goes through the weekday and so through the day count; the text reader uses the
 * count both ways to reject impossible dates. The mirror key stands apart: it lets equal levels be
 * found whichever way they are flipped.
 */
#include "generate/daily.h"

#include <algorithm>
#include <cstdio>

// The civil calendar in whole days, after Howard Hinnant's algorithms:
// integers only, so the page and the tools agree on every date.
int32_t daysSinceEpoch(CivilDate date)
{
    // Years run from March, so that a leap day comes last and shifts no month: January 1970 counts
    // as month 10 of 1969.
    const int32_t year = date.year - (date.month <= 2 ? 1 : 0);
    // Division truncates towards zero; the 399 taken off makes it round down for negative years.
    const int32_t era = (year >= 0 ? year : year - 399) / 400;
    const int32_t yearOfEra = year - era * 400;
    const int32_t dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int32_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate dateOfDay(int32_t days)
{
    days += 719468;
    const int32_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int32_t dayOfEra = days - era * 146097;
    // Leap days are taken out first, or the last day of a leap year would spill over: day 146096
    // gives 145999 / 365, year 399.
    const int32_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int32_t monthShifted = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = dayOfYear - (153 * monthShifted + 2) / 5 + 1;
    date.month = monthShifted < 10 ? monthShifted + 3 : monthShifted - 9;
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

int weekdayOf(CivilDate date)
{
    // 1970-01-01 was a Thursday.
    const int32_t days = daysSinceEpoch(date);
    // The 7 keeps days before 1970 from going negative: day -1 gives (-1 + 7 + 3) % 7 = 2, a
    // Wednesday.
    return static_cast<int>(((days % 7) + 7 + 3) % 7);
}

Tier dailyTier(CivilDate date)
{
    static const Tier week[7] = {Tier::Easy, Tier::Easy, Tier::Medium, Tier::Medium,
                                 Tier::Hard, Tier::Hard, Tier::Hard};
    return week[weekdayOf(date)];
}

uint32_t dailySeed(CivilDate date)
{
    return static_cast<uint32_t>(date.year * 10000 + date.month * 100 + date.day);
}

std::string dateText(CivilDate date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

bool dateFromText(const std::string& text, CivilDate& date)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    const CivilDate read{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
    // An impossible date comes back changed: 2027-02-30 returns as 2027-03-02 and is refused,
    // leaving `date` untouched.
    const CivilDate back = dateOfDay(daysSinceEpoch(read));
    if (back.year != read.year || back.month != read.month || back.day != read.day) return false;
    date = read;
    return true;
}

GeneratedLevel dailyLevel(CivilDate date, uint32_t& seed)
{
    return dailyLevel(date, seed, [](const GeneratedLevel&) { return true; });
}

std::string mirrorFreeKey(const Board& board, LevelStart start)
{
    std::string least;
    for (int flip = 0; flip < 4; ++flip) {
        const bool across = flip & 1, down = flip & 2;
        // A mirror undoes itself, so the same mapping serves to read the cells and to move the
        // start: of 14 columns, 3 becomes 10.
        const auto col = [&](int c) { return across ? board.sizeX - 1 - c : c; };
        const auto row = [&](int r) { return down ? board.sizeY - 1 - r : r; };
        std::string key;
        for (int r = 0; r < board.sizeY; ++r)
            for (int c = 0; c < board.sizeX; ++c) key += static_cast<char>('0' + board.at(col(c), row(r)));
        key += "@" + std::to_string(col(start.col)) + "," + std::to_string(row(start.row));
        // The first key is taken unconditionally, as an empty `least` would sort before every key.
        if (flip == 0 || key < least) least = key;
    }
    return least;
}
