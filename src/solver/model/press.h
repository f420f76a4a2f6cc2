#pragma once

#include "levels/mapFile.h"
#include "rules/cellKind.h"
#include "rules/pushRule.h"
#include "solver/model/geometry.h"

// What one arrow press does to a position, worked out from the game's rule
// table. `cellAt(index)` reads a cell of the position, so the search (packed
// keys) and the replay (a plain board) share this one piece of logic.
struct StepEffect {
    bool acts = false;      // the game acts on the press and play goes on
    bool restarts = false;  // a hole or a collision: the level starts over
    int to = -1;            // the player's new cell
    bool push = false;
    PushOutcome outcome = PushOutcome::Slide;
    int pushed = -1;        // the pushed piece's cell, which becomes Floor
    int beyond = -1;        // the cell beyond it
    int beyondBecomes = -1; // its new value; -1 at a merge by choice
};

template <class CellAt>
StepEffect stepEffect(const Board& board, int from, Direction direction, CellAt cellAt)
{
    StepEffect effect;
    int to = 0;
    // Outside the grid counts as wall.
    if (!neighbour(board, from, direction, to)) return effect;
    const int value = cellAt(to);
    switch (stepOutcome(value)) {
    case StepOutcome::Blocked: return effect;
    case StepOutcome::Restart: effect.restarts = true; return effect;
    case StepOutcome::Stand:
        effect.acts = true;
        effect.to = to;
        return effect;
    case StepOutcome::Push: break;
    }
    int beyond = 0;
    // Beyond the grid's edge a push is blocked.
    const PushOutcome outcome = neighbour(board, to, direction, beyond)
                                    ? pushOutcome(value, cellAt(beyond))
                                    : PushOutcome::Blocked;
    if (outcome == PushOutcome::Blocked) return effect;
    if (outcome == PushOutcome::Collide) {
        effect.restarts = true;
        return effect;
    }
    effect.acts = true;
    effect.to = to;
    effect.push = true;
    effect.outcome = outcome;
    effect.pushed = to;
    effect.beyond = beyond;
    effect.beyondBecomes = beyondAfter(outcome, value);
    return effect;
}
