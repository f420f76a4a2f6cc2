// The board as a player reads it, after every frame: the hub's "board", the
// frame's view (game-module.js's "frame", which webPort.cpp publishes) with
// the merged cell showing the kind on offer while two gems merge, as the
// game told it (webEvents.cpp). It compares no frames: what each press did,
// the game itself tells (the hub's "step", "offer" and "chosen"). Uses
// hub.js; board-grid.js, look-around.js, board-parts.js, announce.js and
// step-count.js read the "board".
"use strict";

(function () {
  ZenkHub.on("frame", function (view) {
    var cells = view.cells.slice();
    if (view.merged) cells[view.merged[0] + view.merged[1] * view.columns] = view.kind;
    ZenkHub.emit("board", { cells: cells, columns: view.columns, rows: view.rows, col: view.col,
                            row: view.row, choosing: view.choosing, kind: view.kind });
  });
})();
