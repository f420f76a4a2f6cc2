#pragma once

#include <string>

// The three tiers a level is made for, and what a level of each must be.

enum class Tier { Easy, Medium, Hard };

constexpr int tierCount = 3;

// What a level of the tier must be. Both ranges are inclusive.
struct TierBand {
    int fewestStepsLow, fewestStepsHigh;
    int ratingLow, ratingHigh;
    // A careless push matters: some push from the start leaves a board that
    // can no longer be cleared.
    bool needsDeadEndPush;
    // Clearing the pieces a pair at a time, the first pair that can be
    // cleared first, does not clear the level (rating.h: OrderNeed).
    bool needsOrder;
};

const TierBand& tierBand(Tier tier);

// "easy", "medium", "hard".
const char* tierName(Tier tier);

// "Easy", "Medium", "Hard", for a title.
const char* tierTitle(Tier tier);

// Every tier's name in order, the last after `lastJoin`: "easy, medium or
// hard" with " or ".
std::string tierNameList(const char* lastJoin);

// The tier named by `name` (as tierName gives it); false for any other text.
bool tierFromName(const std::string& name, Tier& tier);
