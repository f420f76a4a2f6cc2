#pragma once

#include <vector>

#include "rules/cellKind.h"
#include "rules/pushRule.h"
#include "solver/model/grid.h"
#include "solver/model/press.h"
#include "solver/model/walk.h"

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
            // Beyond the grid's edge a push is blocked.
            const int beyond = grid.next(pushed, direction);
            const PushOutcome outcome =
                beyond < 0 ? PushOutcome::Blocked : pushOutcome(kind, cells[beyond]);
            if (outcome == PushOutcome::Blocked || outcome == PushOutcome::Collide) continue;
            const int before = cells[beyond];
            const int left = pieces - grid.visible(pushed) -
                             (isPiece(before) ? grid.visible(beyond) : 0);
            const int becomes = beyondAfter(outcome, kind);
            bool goOn = true;
            cells[pushed] = Floor;
            for (int choice = becomes >= 0 ? -1 : 0; choice < 4 && goOn; ++choice) {
                if (choice >= 0 && !(allowedChoices & (1u << choice))) continue;
                const int value = choice >= 0 ? choice : becomes;
                cells[beyond] = value;
                const int now = left + (isPiece(value) && grid.visible(beyond) ? 1 : 0);
                goOn = visit(PushMade{pushed, beyond, direction, value, choice, now});
                if (choice < 0) break;
            }
            cells[pushed] = kind;
            cells[beyond] = before;
            if (!goOn) return false;
        }
    return true;
}
