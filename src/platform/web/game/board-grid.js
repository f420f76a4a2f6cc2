// The board as text for screen readers: a table labelled "Board", 10 rows
// of 14 cells, each named for what it holds ("floor", "disc", ...; "you"
// where the figure stands; during a choice, the kind on offer where the two
// gems merged), kept in step with the canvas from board-reader.js's "board"
// after every frame. Hidden from sight, not from assistive technology; no
// cell takes the focus, so the arrow keys stay the game's. Siblings:
// board-text.js names the cells, announce.js says what each press did.
"use strict";

(function () {
  var T = ZenkBoardText;
  var table = document.createElement("div");
  table.id = "board-grid";
  table.className = "visually-hidden";
  table.setAttribute("role", "table");
  table.setAttribute("aria-label", "Board");
  var cells = T.buildGrid(table, "cell");
  document.getElementById("canvas").after(table);

  ZenkHub.on("board", function (board) {
    cells.forEach(function (cell, index) {
      var col = index % T.columns, row = (index - col) / T.columns;
      var inside = col < board.columns && row < board.rows;
      var value = inside ? board.cells[col + row * board.columns] : T.wall;
      T.name(cell, col === board.col && row === board.row ? "you" : T.cellName(value));
    });
  });
})();
