// A level as a link: the level link (#level=<140 digits>@col,row, with a
// solution and &show), read and written, and the few facts of a level the
// pages share (its size, a cell, the start on floor, the steps of a moves
// line). Plain functions, no page; uses the board's size the build gives (ZenkBoard): the game page's
// level-link.js, show-solution.js, step-count.js and collection-play.js,
// the editor (editor.js, editor-grid.js, map-file.js) and My levels
// (my-levels.js) share them; what a level's verdict is, the solver worker
// says (solver-client.js).
"use strict";

var ZenkLevel = (function () {
  var columns = ZenkBoard.columns, rows = ZenkBoard.rows, cellCount = columns * rows;
  var floor = 7;

  // The cell values as one string of digits, row 0 first, column fastest:
  // the map file's own order. `solution`, if given, is a solver's moves
  // line (a letter U, D, L or R a step, the digit of a chosen kind after a
  // merge by choice) that clears it.
  function linkOf(level, solution) {
    return "level=" + level.cells + "@" + level.col + "," + level.row +
      (solution ? "&solution=" + solution : "");
  }

  // What a link's hash holds: null when it names no level, {error} when it
  // names one badly, else {cells, col, row}, with the solution it carries
  // and show: true when it asks for that solution to be played.
  function parseLink(hash) {
    var match = /^#?level=(.*)$/.exec(hash || "");
    if (!match) return null;
    var fields = match[1].split("&");
    var parts = fields[0].split("@");
    var cells = parts[0];
    if (cells.length !== cellCount)
      return { error: "it has " + cells.length + " cell values, not " + cellCount };
    var wrong = /[^0-7]/.exec(cells);
    if (wrong)
      return { error: "a cell value is '" + wrong[0] + "', where 0 to 7 belong" };
    var start = /^(\d{1,3}),(\d{1,3})$/.exec(parts.length === 2 ? parts[1] : "");
    if (!start) return { error: "it names no start cell as @col,row" };
    var level = { cells: cells, col: Number(start[1]), row: Number(start[2]) };
    if (level.col >= columns || level.row >= rows)
      return { error: "the start " + level.col + "," + level.row + " is off the board" };
    for (var i = 1; i < fields.length; ++i) {
      var solution = /^solution=((?:[UDLR][0-3]?)+)$/.exec(fields[i]);
      if (solution) level.solution = solution[1];
      else if (fields[i] === "show") level.show = true;
      else return { error: "'" + fields[i] + "' is neither a solution of moves U, D, L and R nor show" };
    }
    return level;
  }

  // The steps of a moves line: its letters.
  function stepsOf(moves) { return moves.replace(/[0-3]/g, "").length; }

  // The game page plays only a level whose start is on floor; the editor
  // opens any, and its verdict says what is wrong.
  function startOnFloor(level) {
    return cellAt(level, level.col, level.row) === floor;
  }

  function cellAt(level, col, row) {
    return Number(level.cells.charAt(col + row * columns));
  }

  return {
    columns: columns, rows: rows, cellCount: cellCount, floor: floor,
    linkOf: linkOf, parseLink: parseLink, stepsOf: stepsOf, startOnFloor: startOnFloor, cellAt: cellAt,
  };
})();

