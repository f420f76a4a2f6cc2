// The board read by parts, for screen readers, as the hub's "say" (which
// announce.js speaks): A reads the figure's row across and C its column
// down, cell by cell with runs of a kind counted ("Row 4: 5 walls, floor,
// you, 3 floors, disc, 3 walls."); W says what is left to clear ("Left: 2
// discs, 1 triangle; 1 hole."). Reading a whole board is slow; a row, a
// column and a count build the picture. The board is board-reader.js's
// "board"; the game ignores these keys, as it does every key it does not
// know. Uses board-text.js's words and ZenkGame (game-module.js).
// Siblings: look-around.js reads each way from the figure,
// board-grid.js shows the whole board, board-text.js has the words.
"use strict";

(function () {
  var T = ZenkBoardText;
  var PIECES = [0, 1, 2, 3];  // square, disc, gem, triangle
  var board = null;

  ZenkHub.on("board", function (shown) { board = shown; });

  function valueAt(col, row) {
    return col === board.col && row === board.row ? T.you : board.cells[col + row * board.columns];
  }

  function line(length, valueOf) {
    var values = [];
    for (var i = 0; i < length; ++i) values.push(valueOf(i));
    return T.runs(values);
  }

  function countOf(value) {
    return board.cells.filter(function (cell) { return cell === value; }).length;
  }
  function counted(count, value) { return count + " " + (count === 1 ? T.cellName(value) : T.plural(value)); }

  var readings = {
    a: function () {
      return "Row " + (board.row + 1) + ": " + line(board.columns, function (col) { return valueAt(col, board.row); }) + ".";
    },
    c: function () {
      return "Column " + (board.col + 1) + ": " + line(board.rows, function (row) { return valueAt(board.col, row); }) + ".";
    },
    w: function () {
      var pieces = PIECES.filter(countOf).map(function (kind) { return counted(countOf(kind), kind); });
      var holes = countOf(T.hole);
      return "Left: " + (pieces.length ? pieces.join(", ") : "no pieces") + "; " +
             (holes ? counted(holes, T.hole) : "no holes") + ".";
    },
  };

  document.getElementById("canvas").addEventListener("keydown", function (event) {
    var reading = readings[event.key.toLowerCase()];
    if (!reading || event.ctrlKey || event.altKey || event.metaKey) return;
    if (board && !ZenkGame.ended()) ZenkHub.emit("say", reading());
  });
})();
