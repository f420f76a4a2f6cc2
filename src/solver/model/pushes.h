#pragma once

#include <vector>

#include "rules/cellKind.h"
#include "rules/pushRule.h"
#include "solver/model/grid.h"
#include "solver/model/press.h"
#include "solver/model/walk.h"

// A push of the piece of `kind` on `pushed` the way `direction`, by the
// game's push rule (rules/pushRule.h): the cell beyond it, what the push does
// there, and what that cell then holds, -1 at a merge by choice, where the
// player picks. Not `made` where it leads nowhere: beyond the grid's edge,
// blocked, or a collision, which starts the level over.
struct PushAt {
    bool made = false;
    int beyond = -1;
    PushOutcome outcome = PushOutcome::Blocked;
    int becomes = -1;
};

inline PushAt pushAt(const Grid& grid, const std::vector<int>& cells, int kind, int pushed, Direction direction)
{
    PushAt push;
    push.beyond = grid.next(pushed, direction);
    // Beyond the grid's edge a push is blocked.
    push.outcome = push.beyond < 0 ? PushOutcome::Blocked : pushOutcome(kind, cells[push.beyond]);
    push.made = push.outcome != PushOutcome::Blocked && push.outcome != PushOutcome::Collide;
    if (push.made) push.becomes = beyondAfter(push.outcome, kind);
    return push;
}

// Calls visit(value, choice) for what the cell beyond a push may hold after
// it: `becomes` (pushAt's), the choice -1; or at a merge by choice each kind
// `allowedChoices` lets the player pick, the choice that kind. Stops where
// visit returns false, and returns false then.
template <class Visit>
bool forEachOutcomeValue(int becomes, unsigned allowedChoices, Visit visit)
{
    if (becomes >= 0) return visit(becomes, -1);
    for (int choice = 0; choice < pieceKinds; ++choice)
        if ((allowedChoices & (1u << choice)) && !visit(choice, choice)) return false;
    return true;
}

// One push the figure can make from a cell it can walk to, and what it
// leaves behind.
struct PushMade {
    int pushed;           // the piece's cell, where the figure now stands
    int beyond;           // the cell beyond it
    Direction direction;
    int value;            // what `beyond` holds now
    int choice;           // the kind picked at a merge by choice, or -1
    int piecesLeft;       // on the visible board
};

// Calls visit(push) for every push from the cells `area` reached on `cells`,
// by the game's push rule, a merge by choice once for each allowed kind.
// While visit runs, `cells` shows the board after the push; afterwards it is
// put back. Pushes that restart the level (a collision) lead nowhere new and
// are left out. visit returns false to stop; so does forEachPush then.
template <class Visit>
bool forEachPush(const Grid& grid, std::vector<int>& cells, const Walk& area, int pieces,
                 unsigned allowedChoices, Visit visit)
{
    for (int from : area.reached())
        for (Direction direction : allDirections) {
            const int pushed = grid.next(from, direction);
            if (pushed < 0 || !isPiece(cells[pushed])) continue;
            const int kind = cells[pushed];
            const PushAt push = pushAt(grid, cells, kind, pushed, direction);
            if (!push.made) continue;
            const int beyond = push.beyond;
            const int before = cells[beyond];
            const int left = pieces - grid.visible(pushed) -
                             (isPiece(before) ? grid.visible(beyond) : 0);
            cells[pushed] = Floor;
            const bool goOn = forEachOutcomeValue(push.becomes, allowedChoices, [&](int value, int choice) {
                cells[beyond] = value;
                const int now = left + (isPiece(value) && grid.visible(beyond) ? 1 : 0);
                return visit(PushMade{pushed, beyond, direction, value, choice, now});
            });
            cells[pushed] = kind;
            cells[beyond] = before;
            if (!goOn) return false;
        }
    return true;
}
