// Look around: the key L says where the figure stands and, each way, what
// lies there up to the first wall ("Right: floor, disc, wall."), as the
// hub's "say", which announce.js speaks. The board is board-reader.js's "board"; the
// game ignores L, as it does every key it does not know. Siblings:
// board-grid.js shows the whole board as text, board-text.js has the words.
"use strict";

(function () {
  var T = ZenkBoardText;
  var ways = [["Up", 0, -1], ["Down", 0, 1], ["Left", -1, 0], ["Right", 1, 0]];
  var board = null;

  ZenkHub.on("board", function (shown) { board = shown; });

  // What lies one way from the figure, runs of a kind counted: "3 floors".
  function lookTowards(way) {
    var runs = [];
    for (var col = board.col + way[1], row = board.row + way[2]; ; col += way[1], row += way[2]) {
      var inside = col >= 0 && row >= 0 && col < board.columns && row < board.rows;
      var value = inside ? board.cells[col + row * board.columns] : T.wall;
      var run = runs[runs.length - 1];
      if (run && run.value === value) ++run.count;
      else runs.push({ value: value, count: 1 });
      if (value === T.wall) break;
    }
    return way[0] + ": " + runs.map(function (run) { return T.counted(run.count, run.value); }).join(", ") + ".";
  }

  function lookAround() {
    return ["Column " + (board.col + 1) + ", row " + (board.row + 1) + "."]
      .concat(ways.map(lookTowards)).join(" ");
  }

  document.getElementById("canvas").addEventListener("keydown", function (event) {
    if (event.key.toLowerCase() !== "l" || event.ctrlKey || event.altKey || event.metaKey) return;
    if (board && Module.exitStatus === undefined) ZenkHub.emit("say", lookAround());
  });
})();
