#pragma once

// The names the page knows the outcomes of a push by, spelled here alone:
// the game's steps as the web layer tells them (webEvents.cpp) and the
// solver's ways (solver/solverPort.cpp) name them so, and the page's words
// are keyed by them (game/board-text.js, announce.js).

#include "rules/pushRule.h"

inline const char* pushOutcomeName(PushOutcome outcome)
{
    switch (outcome) {
    case PushOutcome::Slide: return "slide";
    case PushOutcome::Sink: return "sink";
    case PushOutcome::Fill: return "fill";
    case PushOutcome::MergeIntoWall: return "merge-wall";
    case PushOutcome::MergeAway: return "merge-away";
    case PushOutcome::MergeByChoice: return "merge-choice";
    case PushOutcome::Collide: return "collide";
    case PushOutcome::Blocked: return "blocked";
    }
    return "blocked";
}
