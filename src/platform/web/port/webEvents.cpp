// The browser's side of what the game tells its platform layer
// (driver/events.h; the desktop's calls do nothing): each call goes to the
// page's face of the game (game/game-module.js, Module.onTold), which says
// it on the hub with the frame that shows it. The kind selection's state is
// kept here too, for the frames webPort.cpp shows, and Undo does its work at
// the top of a frame (webUndo.cpp), where no step is under way.

#include <emscripten.h>

#include "driver/events.h"
#include "outcomeNames.h"
#include "webEvents.h"
#include "webUndo.h"

namespace {

// A step: the outcome's name; the pushed piece's kind (-1 but for a push);
// the cell stepped into, the pushed piece's for a push; the way; whether
// the step stands (the figure moved on) or starts the level over; and the
// kind on offer, for a merge by choice (-1 otherwise).
EM_JS(void, toldStep, (const char* outcome, int kind, int col, int row, int dCol, int dRow, int stands,
                       int startsOver, int offer), {
    var detail = { kind: kind >= 0 ? kind : null, col: col, row: row, way: [dCol, dRow],
                   stands: stands !== 0, startsOver: startsOver !== 0 };
    if (offer >= 0) detail.offer = offer;
    Module["onTold"]("step", UTF8ToString(outcome), detail);
});
EM_JS(void, toldOffer, (int kind), { Module["onTold"]("offer", kind); });
EM_JS(void, toldChosen, (int kind), { Module["onTold"]("chosen", kind); });
EM_JS(void, toldLevel, (int levelNumber, int again), { Module["onTold"]("level", levelNumber, again !== 0); });

KindSelection selection;
StepTold merging;  // the push that opens the kind selection, told with its first offer

const char* outcomeName(const StepTold& step)
{
    switch (step.done) {
    case StepDone::Walk: return "walk";
    case StepDone::Wall: return "wall";
    case StepDone::Hole: return "hole";
    case StepDone::Restart: return "restart";
    case StepDone::Push: return pushOutcomeName(step.outcome);
    }
    return "walk";
}

bool pushMoves(const StepTold& step)
{
    return step.outcome != PushOutcome::Blocked && step.outcome != PushOutcome::Collide;
}

void tell(const StepTold& step, std::int32_t offer)
{
    const bool push = step.done == StepDone::Push;
    const bool stands = step.done == StepDone::Walk || (push && pushMoves(step));
    const bool startsOver = step.done == StepDone::Hole || step.done == StepDone::Restart ||
                            (push && step.outcome == PushOutcome::Collide);
    toldStep(outcomeName(step), push ? step.kind : -1, step.col, step.row, step.dCol, step.dRow, stands,
             startsOver, offer);
}

}  // namespace

const KindSelection& kindSelection() { return selection; }

// A merge by choice is told once the selection offers its first kind, which
// the page says with it.
void tellStep(const StepTold& step)
{
    if (step.done == StepDone::Push && step.outcome == PushOutcome::MergeByChoice) {
        merging = step;
        return;
    }
    tell(step, -1);
}

void tellKindOffered(std::int32_t kind)
{
    const bool opening = !selection.open;
    selection.open = true;
    selection.kind = kind;
    if (!opening) {
        toldOffer(kind);
        return;
    }
    selection.col = merging.col + merging.dCol;
    selection.row = merging.row + merging.dRow;
    tell(merging, kind);
}

void tellKindChosen(std::int32_t kind)
{
    selection.open = false;
    toldChosen(kind);
}

void tellLevelLoaded(std::int32_t levelNumber, bool again)
{
    selection.open = false;
    toldLevel(levelNumber, again);
}

void tellFrameTop() { undoAtMainLoopTop(); }
