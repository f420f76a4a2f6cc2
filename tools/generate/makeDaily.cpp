// zenk-make-daily: the puzzles of the day, made ahead with the generator.
//
// usage: zenk-make-daily FILE [DAYS]
//
// Writes one line a day for DAYS days (by default 460) from 2027-01-01 to
// FILE: the day's level as dailyLevel makes it (src/generate/daily.h), but
// for a level that another day already has, or a mirror image of one,
// where the next seed is tried. The file's head says what each field is.

#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "generate/daily.h"
#include "rooms/drawingSession.h"

namespace {

const char* const head =
    "# ZENK's puzzles of the day, one a line from 2027-01-01, made by zenk-make-daily\n"
    "# (tools/generate). Each line: the UTC date, the tier, the seed it was made from,\n"
    "# its fewest steps (proved), its rating, the level as the editor's level code\n"
    "# (the 140 cell values, row 0 first, then @COL,ROW: the start), and a shortest\n"
    "# solution (a letter U, D, L or R a step; after a merge by choice the kind).\n"
    "# Lines already here never change (tests/generate/dailyPins.txt); new days go\n"
    "# at the end.\n";

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: zenk-make-daily FILE [DAYS]\n";
        return 2;
    }
    const int days = argc == 3 ? std::stoi(argv[2]) : 460;
    std::ofstream out(argv[1]);
    out << head;
    std::set<std::string> taken;
    const int32_t first = daysSinceEpoch({2027, 1, 1});
    for (int32_t day = first; day < first + days; ++day) {
        const CivilDate date = dateOfDay(day);
        uint32_t seed = 0;
        const GeneratedLevel level = dailyLevel(date, seed, [&](const GeneratedLevel& made) {
            return taken.insert(mirrorFreeKey(made.board, made.start)).second;
        });
        if (!level.found) {
            std::cerr << "zenk-make-daily: no level for " << dateText(date) << '\n';
            return 1;
        }
        out << dateText(date) << ' ' << tierName(dailyTier(date)) << ' ' << seed << ' '
            << level.difficulty.steps << ' ' << level.difficulty.rating << ' '
            << levelCode(level.board, level.start) << ' ' << movesLine(level.solution) << '\n';
        if ((day - first) % 50 == 49) std::cerr << dateText(date) << '\n';
    }
    out.close();
    if (!out) {
        std::cerr << "zenk-make-daily: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
