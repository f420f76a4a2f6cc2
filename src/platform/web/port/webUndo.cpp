// Undo on the page (see webUndo.h). A step here is whatever a frame of the
// main loop changed: a walk, a push, a merge together with the kind chosen
// for it, and R, a collision or a step into a hole, which start the level
// over. The board before it is kept whole, and putting it back replays
// nothing, so no cue sounds and no line is written. A new level starts a new
// history: a finished level is not taken back.

#include "webUndo.h"

#include <emscripten.h>

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "driver/gameState.h"

namespace {

// Everything a step can change.
struct Position {
    std::int32_t level = 0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::vector<std::int32_t> cells;
    std::int32_t playerCol = 0;
    std::int32_t playerRow = 0;
    std::int32_t playerX = 0;
    std::int32_t playerY = 0;
    std::int32_t chosenKind = 0;  // the kind the next selection offers first

    auto fields() const
    {
        return std::tie(level, columns, rows, cells, playerCol, playerRow, playerX, playerY, chosenKind);
    }
    bool operator==(const Position& other) const { return fields() == other.fields(); }
    bool sameLevel(const Position& other) const
    {
        return level == other.level && columns == other.columns && rows == other.rows;
    }
};

Position positionNow()
{
    Position now;
    now.level = level;
    now.columns = theMap.getSizeX();
    now.rows = theMap.getSizeY();
    now.cells.reserve(static_cast<std::size_t>(now.columns) * now.rows);
    for (std::int32_t row = 0; row < now.rows; ++row)
        for (std::int32_t col = 0; col < now.columns; ++col) now.cells.push_back(theMap.get(col, row));
    now.playerCol = playerCol;
    now.playerRow = playerRow;
    now.playerX = playerX;
    now.playerY = playerY;
    now.chosenKind = chosenKind;
    return now;
}

// Only ever a position of the level in play, whose grid has its size.
void putBack(const Position& position)
{
    for (std::int32_t row = 0; row < position.rows; ++row)
        for (std::int32_t col = 0; col < position.columns; ++col)
            theMap.set(col, row, position.cells[col + row * position.columns]);
    playerCol = position.playerCol;
    playerRow = position.playerRow;
    playerX = position.playerX;
    playerY = position.playerY;
    chosenKind = position.chosenKind;
}

std::vector<Position> history;  // the positions before each step of the level, the latest last
Position settled;               // the position the main loop's last frame left
bool started = false;

// The page asks by counting presses in Module.undoRequests (game/undo.js);
// the web layer answers with the steps it can take back and the number of
// undos done, which the page reads on the next frame.
EM_JS(int, undoRequests, (), { return Module["undoRequests"] || 0; });
EM_JS(void, clearUndoRequests, (), { Module["undoRequests"] = 0; });
EM_JS(void, publishUndo, (int steps, int undone), {
    Module["undoSteps"] = steps;
    if (undone) Module["undone"] = (Module["undone"] || 0) + 1;
});

}  // namespace

void undoAtMainLoopTop()
{
    Position now = positionNow();
    if (!started) {
        settled = now;
        started = true;
    }
    if (!(now == settled)) {
        if (now.sameLevel(settled))
            history.push_back(std::move(settled));
        else
            history.clear();
        settled = std::move(now);
    }
    bool undone = false;
    for (int asked = undoRequests(); asked > 0 && !history.empty(); --asked) {
        settled = std::move(history.back());
        history.pop_back();
        undone = true;
    }
    clearUndoRequests();
    if (undone) putBack(settled);
    publishUndo(static_cast<int>(history.size()), undone);
}

bool undoWaiting() { return undoRequests() > 0; }

// Undo while the kind selection is open takes back the push that opened it:
// the merge and its push are one step, and a player who regrets the merge
// should not have to pick a kind first. The selection's loop ends when `done`
// is set, as it does on Return; the kind it then writes goes with the push
// at the top of the main loop, and the frame between is not shown
// (undoWaiting).
void undoAfterBrowserTurn(bool kindSelectionOpen)
{
    if (kindSelectionOpen && undoWaiting()) done = 1;
}
