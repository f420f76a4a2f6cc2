#pragma once

// What the game did, told to the platform at the moments the game's own flow
// has them, so that no platform layer has to guess it from the frames shown.
// The desktop's calls do nothing (desktopEvents.cpp); the browser's feed the
// page (src/platform/web/port/webEvents.cpp).

#include <cstdint>

#include "rules/pushRule.h"

// What one step of the player did.
enum class StepDone {
    Walk,     // onto a free cell: the step stands
    Wall,     // into a wall: the step is taken back
    Hole,     // into a hole: the level starts over
    Push,     // onto a piece: `outcome` says what became of it
    Restart,  // R: the level starts over
};

struct StepTold {
    StepDone done = StepDone::Walk;
    PushOutcome outcome = PushOutcome::Blocked;  // for a push
    std::int32_t kind = -1;  // the pushed piece's kind, for a push
    std::int32_t col = 0;    // the cell stepped into: the pushed piece's, for a push
    std::int32_t row = 0;
    std::int32_t dCol = 0;   // the step's direction; none for R
    std::int32_t dRow = 0;
};

// A step, once the cells it writes itself are written, and before the
// restart or the kind selection that it leads to.
void tellStep(const StepTold& step);
// The kind selection offers `kind`: as it opens, and whenever the offer changes.
void tellKindOffered(std::int32_t kind);
// The offer was confirmed, and `kind` written into the merged cell.
void tellKindChosen(std::int32_t kind);
// A level's map was read and the player put on its start: `again` when it
// is the level loaded last (a restart).
void tellLevelLoaded(std::int32_t levelNumber, bool again);
// The top of a frame of the main loop, where no step is under way.
void tellFrameTop();
