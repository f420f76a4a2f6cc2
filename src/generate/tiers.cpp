/*
 * Answers what a tier is called and what its levels must meet from one table. The Tier value is
 * the row index, so the rows must keep the enum's order and number tierCount.
 */
#include "generate/tiers.h"

namespace {

struct TierFacts {
    const char* name;
    const char* title;
    TierBand band;
};

// Why these bands: docs/generator.md.
const TierFacts tiers[tierCount] = {
    {"easy", "Easy", {8, 16, 8, 24, false, false}},
    {"medium", "Medium", {17, 32, 25, 49, true, true}},
    {"hard", "Hard", {33, 60, 50, 150, true, true}},
};

}  // namespace

const TierBand& tierBand(Tier tier) { return tiers[static_cast<int>(tier)].band; }

const char* tierName(Tier tier) { return tiers[static_cast<int>(tier)].name; }

const char* tierTitle(Tier tier) { return tiers[static_cast<int>(tier)].title; }

std::string tierNameList(const char* lastJoin)
{
    std::string names;
    for (int tier = 0; tier < tierCount; ++tier)
        names += std::string(tier == 0 ? "" : tier + 1 == tierCount ? lastJoin : ", ") +
                 tierName(static_cast<Tier>(tier));
    return names;
}

// The match is exact, so "Easy" is refused, and `tier` keeps its old value when nothing matches.
bool tierFromName(const std::string& name, Tier& tier)
{
    for (int i = 0; i < tierCount; ++i)
        if (name == tiers[i].name) {
            tier = static_cast<Tier>(i);
            return true;
        }
    return false;
}
