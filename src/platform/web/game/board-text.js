// The board in words, for the parts that tell it to a screen reader: the
// name of every cell value, a line of cells read out, the cell of a board,
// and what a push does, by the outcome's name as the game and the solver
// tell it (port/outcomeNames.h). Plain functions, no page of its own; uses
// the board's size the build gives (ZenkBoard). announce.js, look-around.js, board-parts.js, hint.js and
// named-grid.js (and through it board-grid.js and the level editor's
// editor-grid.js) speak and name cells with it.
"use strict";

var ZenkBoardText = (function () {
  var columns = ZenkBoard.columns, rows = ZenkBoard.rows;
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

  // What a push does, by its outcome: the piece alone ("one") or the two
  // that merge ("two"), and what it or they do. A walk, say, is no push.
  var pushWords = {
    slide: ["one", "slides"], sink: ["one", "sinks into the hole"], fill: ["one", "fills the hole"],
    "merge-wall": ["two", "merge into a wall"], "merge-away": ["two", "merge and vanish"],
    "merge-choice": ["two", "merge"],
  };
  // "Disc slides", "the two discs merge and vanish": alone(kind) or
  // pair(kind) names who does it; null for an outcome that moves no piece on.
  function pushSaid(outcome, kind, alone, pair) {
    var words = pushWords[outcome];
    if (!words) return null;
    return (words[0] === "one" ? alone(kind) : pair(kind)) + " " + words[1];
  }

  function capital(text) { return text.charAt(0).toUpperCase() + text.slice(1); }

  return {
    columns: columns, rows: rows, floor: FLOOR, wall: WALL, hole: HOLE,
    isPiece: isPiece, cellName: cellName, plural: plural, counted: counted, capital: capital,
    you: YOU, runs: runs, cellAt: cellAt, pushSaid: pushSaid,
  };
})();
