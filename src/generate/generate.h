#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generate/rating.h"
#include "generate/solverFace.h"
#include "generate/tiers.h"

// New levels at a chosen difficulty, made from a seed: random candidates
// (candidate.h), each solved, grown a change at a time while too short, and
// rated (rating.h); the first that falls in the tier's band is kept. The same tier and seed give the same level on every
// machine, natively and in the page.

struct GenerateLimits {
    // Boards solved at most, before giving up: each candidate drawn, and
    // each change tried while it climbs.
    int candidates = 1500;
    int changes = 12;     // tried on one candidate at most
    RatingLimits rating;  // the caps of each board's searches
};

struct GeneratedLevel {
    // False: no candidate was in the band within the cap; the caller may
    // try the next seed.
    bool found = false;
    Board board;
    LevelStart start{0, 0};
    std::vector<Step> solution;  // a shortest, replayed to the end
    Difficulty difficulty;
    int candidatesTried = 0;
};

GeneratedLevel generateLevel(Tier tier, uint32_t seed, const GenerateLimits& limits = GenerateLimits());

// Whether the level's figures fall in the tier's band.
bool inBand(Tier tier, const Difficulty& difficulty);

// A seed as a player or a link writes one: a decimal number from 0 to
// 4294967295, digits alone. False, and `seed` untouched, for any other text.
bool seedFromText(const std::string& text, uint32_t& seed);
