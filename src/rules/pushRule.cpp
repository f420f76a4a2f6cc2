/*
 * Decides steps and pushes from the values passed in, keeping no state. stepOutcome() judges the
 * cell the player enters; if that holds a piece, pushOutcome() judges the cell beyond it, and
 * beyondAfter() turns the outcome into the value to store there.
 */
#include "rules/pushRule.h"

#include "rules/cellKind.h"

StepOutcome stepOutcome(int value)
{
    if (isPiece(value)) return StepOutcome::Push;
    if (value == Hole) return StepOutcome::Restart;
    if (value == Wall) return StepOutcome::Blocked;
    return StepOutcome::Stand;
}

namespace {

using O = PushOutcome;

// Rows: the pushed piece's kind. Columns: a piece of kind 0 to 3 beyond it.
const PushOutcome pieceAgainstPiece[pieceKinds][pieceKinds] = {
    //          Piece0            Piece1          Piece2              Piece3
    /* 0 */ {O::MergeIntoWall, O::Collide,   O::Collide,       O::Collide},
    /* 1 */ {O::Collide,       O::MergeAway, O::Collide,       O::Collide},
    /* 2 */ {O::Collide,       O::Collide,   O::MergeByChoice, O::Collide},
    /* 3 */ {O::Collide,       O::Collide,   O::Collide,       O::MergeAway},
};

}  // namespace

PushOutcome pushOutcome(int kind, int beyond)
{
    if (!isPiece(kind)) return O::Blocked;
    // Both indices are known to be 0 to 3 by now: 2 against 2 gives MergeByChoice, 2 against 3
    // Collide.
    if (isPiece(beyond)) return pieceAgainstPiece[kind][beyond];
    if (beyond == Hole) return kind == Piece1 ? O::Fill : O::Sink;
    if (beyond == Floor) return O::Slide;
    return O::Blocked;  // Wall, PlayerTile and every value outside 0 to 7
}

bool isMerge(PushOutcome outcome)
{
    return outcome == O::MergeIntoWall || outcome == O::MergeAway ||
           outcome == O::MergeByChoice;
}

int beyondAfter(PushOutcome outcome, int kind)
{
    switch (outcome) {
    case O::Slide: return kind;
    case O::Sink: return Hole;
    case O::Fill: return Floor;
    case O::MergeIntoWall: return Wall;
    case O::MergeAway: return Floor;
    case O::MergeByChoice:
    case O::Collide:
    case O::Blocked: break;
    }
    // No cell value: callers must settle these three outcomes before writing the result to the
    // grid.
    return -1;
}
