// The board in words, for the page's parts that tell it to a screen reader:
// the name of every cell value, a line of cells read out, the cell of a
// board. announce.js, look-around.js and board-parts.js speak with its
// words, and named-grid.js names the cells of the game's board
// (board-grid.js) and the level editor's (editor-grid.js) with them; the
// push rule's outcomes, for the parts that tell what a push did or will do
// (board-reader.js, hint.js). Plain functions, no page of its own.
"use strict";

var ZenkBoardText = (function () {
  var columns = 14, rows = 10;
  var HOLE = 5, WALL = 6, FLOOR = 7;
  // By cell value: the four pieces, the figure tile, hole, wall, floor.
  var names = ["square", "disc", "gem", "triangle", "figure tile", "hole", "wall", "floor"];
  var plurals = ["squares", "discs", "gems", "triangles", "figure tiles", "holes", "walls", "floors"];

  function isPiece(value) { return value >= 0 && value <= 3; }

  // A value the game would not draw is named as what it is, a number.
  function cellName(value) { return names[value] || "cell " + value; }

  function plural(value) { return plurals[value] || cellName(value); }

  // "3 floors", "disc"; the figure's cell is YOU.
  var YOU = "you";
  function counted(count, value) {
    if (value === YOU) return YOU;
    return count === 1 ? cellName(value) : count + " " + plural(value);
  }

  // A line of cell values read out, runs of a kind counted: "wall, 3 floors, you, disc".
  function runs(values) {
    var found = [];
    values.forEach(function (value) {
      var run = found[found.length - 1];
      if (run && run.value === value && value !== YOU) ++run.count;
      else found.push({ value: value, count: 1 });
    });
    return found.map(function (run) { return counted(run.count, run.value); }).join(", ");
  }

  // The value of a cell of a view or board ({cells, columns, rows}); the
  // game's edge is wall.
  function cellAt(view, col, row) {
    var inside = col >= 0 && row >= 0 && col < view.columns && row < view.rows;
    return inside ? view.cells[col + row * view.columns] : WALL;
  }

  // What pushing a piece of `kind` into a cell holding `beyond` does, as the
  // game's push rule has it: slide, sink, fill, merge-wall, merge-away,
  // merge-choice, collide or blocked.
  var mergeOf = ["merge-wall", "merge-away", "merge-choice", "merge-away"];  // by kind
  function pushOutcome(kind, beyond) {
    if (isPiece(beyond)) return beyond === kind ? mergeOf[kind] : "collide";
    if (beyond === HOLE) return kind === 1 ? "fill" : "sink";
    return beyond === FLOOR ? "slide" : "blocked";
  }

  function capital(text) { return text.charAt(0).toUpperCase() + text.slice(1); }

  return {
    columns: columns, rows: rows, floor: FLOOR, wall: WALL, hole: HOLE,
    isPiece: isPiece, cellName: cellName, plural: plural, counted: counted, capital: capital,
    you: YOU, runs: runs, cellAt: cellAt, pushOutcome: pushOutcome,
  };
})();
