// Undo and Redo on the page (see webUndo.h). A step here is whatever a frame
// of the main loop changed: a walk, a push, a merge together with the kind
// chosen for it, and R, a collision or a step into a hole, which start the
// level over. The board before it is kept whole, and putting it back replays
// nothing, so no cue sounds and no line is written. Redo puts back the boards
// Undo took back, until a new step forgets them. A new level starts a new
// history: a finished level is not taken back. Each board keeps the page's
// count of steps as it stood with it (Module.stepCount, step-count.js), which
// comes back with the board. The game's top of a frame (webEvents.cpp's
// tellFrameTop) is where Undo does its work.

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
    std::int32_t pageSteps = 0;   // the page's count with this board: no part of the game's state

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

// The page asks by counting presses in Module.undoRequests and
// Module.redoRequests (game/undo.js, through game/game-module.js); the web
// layer answers with the steps it can take back and bring back, which the
// page reads on the next frame, and tells it each undo and redo done with the
// count of steps that came back with the board, which the page says with the
// frame that shows it.
EM_JS(int, undoRequests, (), { return Module["undoRequests"] || 0; });
EM_JS(int, redoRequests, (), { return Module["redoRequests"] || 0; });
EM_JS(void, clearRequests, (), { Module["undoRequests"] = Module["redoRequests"] = 0; });
EM_JS(void, publishHistory, (int undoSteps, int redoSteps, int undid, int redid, int pageSteps), {
    Module["undoSteps"] = undoSteps;
    Module["redoSteps"] = redoSteps;
    if (undid) Module["onTold"]("undo", pageSteps);
    if (redid) Module["onTold"]("redo", pageSteps);
});
EM_JS(int, pageStepCount, (), { return Module["stepCount"] || 0; });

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
    now.pageSteps = pageStepCount();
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
std::vector<Position> undone;   // the positions Undo took back, for Redo, the first undone last
Position settled;               // the position the main loop's last frame left
bool started = false;

// Takes up to `asked` positions off `from` in turn, each time keeping the
// one they replace on `to`; whether any was taken.
bool moveBack(int asked, std::vector<Position>& from, std::vector<Position>& to)
{
    bool moved = false;
    for (; asked > 0 && !from.empty(); --asked) {
        to.push_back(std::move(settled));
        settled = std::move(from.back());
        from.pop_back();
        moved = true;
    }
    return moved;
}

}  // namespace

void undoAtMainLoopTop()
{
    Position now = positionNow();
    const std::int32_t pageSteps = now.pageSteps;
    if (!started) {
        settled = now;
        started = true;
    }
    if (!(now == settled)) {
        if (now.sameLevel(settled))
            history.push_back(std::move(settled));
        else
            history.clear();
        undone.clear();
        settled = std::move(now);
    }
    settled.pageSteps = pageSteps;  // R on the level's first board changes the count alone
    const bool undid = moveBack(undoRequests(), history, undone);
    const bool redid = moveBack(redoRequests(), undone, history);
    clearRequests();
    if (undid || redid) putBack(settled);
    publishHistory(static_cast<int>(history.size()), static_cast<int>(undone.size()), undid, redid,
                   settled.pageSteps);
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
