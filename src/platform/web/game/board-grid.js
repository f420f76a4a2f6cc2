// The board as text for screen readers: a table labelled "Board", 10 rows
// of 14 cells, each named for what it holds ("floor", "disc", ...; "you"
// where the figure stands; during a choice, the kind on offer where the two
// gems merged), kept in step with the canvas from board-reader.js's "board"
// after every frame. Hidden from sight, not from assistive technology; no
// cell takes the focus, so the arrow keys stay the game's. Uses
// named-grid.js for the grid and board-text.js's wall. Siblings:
// announce.js says what each press did.
"use strict";

(function () {
  var T = ZenkBoardText;
  var grid = ZenkNamedGrid.boardGrid("board-grid", "table", "cell");
  document.getElementById("canvas").after(grid.element);

  ZenkHub.on("board", function (board) {
    grid.show(function (col, row) {
      return col < board.columns && row < board.rows ? board.cells[col + row * board.columns] : T.wall;
    }, board.col, board.row);
  });
})();
