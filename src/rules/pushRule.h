#pragma once

// The puzzle's rules as plain data: what a step of the player does and what
// becomes of a pushed piece. No SDL here, so the level solver uses the very
// same rules as the game.

// The player steps into a cell holding `value`.
enum class StepOutcome {
    Push,     // a piece: push it
    Restart,  // a hole: the level starts over
    Blocked,  // a wall: the step is taken back
    Stand,    // anything else: the step stands
};

StepOutcome stepOutcome(int value);

// A piece of kind `kind` (0 to 3) is pushed towards a cell holding `beyond`.
enum class PushOutcome {
    Slide,          // the piece moves on into the free cell
    Sink,           // the piece drops into the hole, which stays open
    Fill,           // the piece fills the hole; both are gone
    MergeIntoWall,  // two kind-0 pieces become a wall
    MergeAway,      // two kind-1 or two kind-3 pieces vanish
    MergeByChoice,  // two kind-2 pieces: the player picks the new kind
    Collide,        // pieces of different kinds: the level starts over
    Blocked,        // nothing moves; the player's step is taken back
};

PushOutcome pushOutcome(int kind, int beyond);

// True for the outcomes that merge two pieces (the colli cue plays).
bool isMerge(PushOutcome outcome);

// What the cell beyond holds once a piece of `kind` was pushed into it with
// `outcome`; the cell the piece left becomes Floor. -1 where the push writes
// nothing there itself: the player's choice (MergeByChoice), a restart
// (Collide) or no move (Blocked).
int beyondAfter(PushOutcome outcome, int kind);
