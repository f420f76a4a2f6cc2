#pragma once

#include <cstdint>
#include <string>

#include "generate/generate.h"

// The puzzle of the day. data/daily/days.txt ships one a day from
// 2027-01-01 (made by zenk-make-daily, tools/generate); past its end the
// page makes the day's own with dailyLevel, as the list's were made.

struct CivilDate {
    int year, month, day;  // month and day from 1
};

// Days since 1970-01-01, which is 0; and back.
int32_t daysSinceEpoch(CivilDate date);
CivilDate dateOfDay(int32_t days);

// 0 for Monday to 6 for Sunday.
int weekdayOf(CivilDate date);

// The week's curve: easy on Monday and Tuesday, medium Wednesday and
// Thursday, hard Friday to Sunday.
Tier dailyTier(CivilDate date);

// The day's first seed: the date as the number YYYYMMDD.
uint32_t dailySeed(CivilDate date);

// "2027-01-31", and back (false for any other text, or no such day).
std::string dateText(CivilDate date);
bool dateFromText(const std::string& text, CivilDate& date);

// The seeds a day tries, from its first, before it goes without a level.
constexpr int dailySeedsTried = 8;

// The day's level: the first of its seeds, in turn, that makes one of its
// tier (`level.found` false if none of them does). `accept` may refuse one
// (the list refuses a level another day has), and the next seed is tried.
template <typename Accept>
GeneratedLevel dailyLevel(CivilDate date, uint32_t& seed, Accept accept)
{
    for (int tried = 0; tried < dailySeedsTried; ++tried) {
        seed = dailySeed(date) + static_cast<uint32_t>(tried);
        GeneratedLevel level = generateLevel(dailyTier(date), seed);
        if (level.found && accept(level)) return level;
    }
    return GeneratedLevel();
}

GeneratedLevel dailyLevel(CivilDate date, uint32_t& seed);

// The board and start as one text that its mirror images share: the least
// of the level's own and its left-right, up-down and both-ways mirrors.
std::string mirrorFreeKey(const Board& board, LevelStart start);
