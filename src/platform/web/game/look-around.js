// Look around: the key L says where the figure stands and, each way, what
// lies there up to the first wall ("Right: floor, disc, wall."), as the
// hub's "say", which announce.js speaks. The board is board-reader.js's
// "board"; the game ignores L, as it does every key it does not know. Uses
// board-text.js's words and ZenkGame (game-module.js). Siblings:
// board-grid.js shows the whole board as text, board-parts.js reads it by
// parts.
"use strict";

(function () {
  var T = ZenkBoardText;
  var ways = [["Up", 0, -1], ["Down", 0, 1], ["Left", -1, 0], ["Right", 1, 0]];
  var board = null;

  ZenkHub.on("board", function (shown) { board = shown; });

  // What lies one way from the figure, up to the first wall, runs of a kind
  // counted: "3 floors".
  function lookTowards(way) {
    var values = [];
    for (var col = board.col + way[1], row = board.row + way[2]; ; col += way[1], row += way[2]) {
      values.push(T.cellAt(board, col, row));
      if (values[values.length - 1] === T.wall) break;
    }
    return way[0] + ": " + T.runs(values) + ".";
  }

  function lookAround() {
    return ["Column " + (board.col + 1) + ", row " + (board.row + 1) + "."]
      .concat(ways.map(lookTowards)).join(" ");
  }

  document.getElementById("canvas").addEventListener("keydown", function (event) {
    if (event.key.toLowerCase() !== "l" || event.ctrlKey || event.altKey || event.metaKey) return;
    if (board && !ZenkGame.ended()) ZenkHub.emit("say", lookAround());
  });
})();
