// The editor's board by keyboard and for screen readers: a grid labelled
// "Board" of 10 rows of 14 cells, named as the game page names them
// (named-grid.js, board-text.js; "you" at the start), with a cursor cell that is the grid's
// one stop for Tab. The arrow keys move it, Home and End go to the row's
// ends, Enter or Space draws the chosen tile there (ZenkEditor, editor.js).
// The grid is hidden from sight; the cursor shows as a frame over the
// canvas's cell, so the canvas stays the board alone.
"use strict";

(function () {
  var T = ZenkBoardText;
  var canvas = document.getElementById("editor-board");
  var frame = document.getElementById("editor-cursor");
  var board = ZenkNamedGrid.boardGrid("editor-grid", "grid", "gridcell");
  var grid = board.element, cells = board.cells;
  canvas.before(grid);

  var start = ZenkEditor.level();
  var cursor = { col: start.col, row: start.row };

  function nameCells(level) {
    board.show(function (col, row) { return ZenkLevel.cellAt(level, col, row); }, level.col, level.row);
  }

  function cursorCell() { return cells[cursor.col + cursor.row * T.columns]; }

  function showFrame() {
    frame.style.left = cursor.col * 100 / T.columns + "%";
    frame.style.top = cursor.row * 100 / T.rows + "%";
    frame.hidden = !grid.contains(document.activeElement);
  }

  function moveTo(col, row) {
    cursorCell().tabIndex = -1;
    cursor = { col: Math.max(0, Math.min(T.columns - 1, col)), row: Math.max(0, Math.min(T.rows - 1, row)) };
    cursorCell().tabIndex = 0;
    cursorCell().focus({ preventScroll: true });  // the hidden grid sits at the board's corner
    showFrame();
    frame.scrollIntoView({ block: "nearest" });
  }

  var moves = {
    ArrowUp: [0, -1], ArrowDown: [0, 1], ArrowLeft: [-1, 0], ArrowRight: [1, 0],
    Home: [-T.columns, 0], End: [T.columns, 0],
  };
  grid.addEventListener("keydown", function (event) {
    var move = moves[event.key];
    if (move) moveTo(cursor.col + move[0], cursor.row + move[1]);
    else if (event.key === "Enter" || event.key === " ") ZenkEditor.paint(cursor.col, cursor.row);
    else return;
    event.preventDefault();
  });
  // A click on a cell (a screen reader's, say) puts the cursor there.
  cells.forEach(function (cell, index) {
    cell.addEventListener("focus", function () {
      if (cell !== cursorCell()) moveTo(index % T.columns, Math.floor(index / T.columns));
    });
  });
  grid.addEventListener("focusin", showFrame);
  grid.addEventListener("focusout", function () { setTimeout(showFrame); });

  cells.forEach(function (cell) { cell.tabIndex = -1; });
  cursorCell().tabIndex = 0;
  nameCells(ZenkEditor.level());
  ZenkEditor.onChange(nameCells);
})();
