// The board in words, for the page's parts that tell it to a screen reader:
// the name of every cell value, the levels' names, and a grid of named
// cells, 14 columns by 10 rows. board-grid.js shows the game's board with
// it, announce.js and look-around.js speak with its words, and the level
// editor (editor-grid.js) shows its board with the same names. Plain
// functions, no page of its own.
"use strict";

var ZenkBoardText = (function () {
  var columns = 14, rows = 10;
  // By cell value: the four pieces, the figure tile, hole, wall, floor.
  var names = ["square", "disc", "gem", "triangle", "figure tile", "hole", "wall", "floor"];
  var plurals = ["squares", "discs", "gems", "triangles", "figure tiles", "holes", "walls", "floors"];
  var levelNames = [
    "Pairs", "The Pit", "Bridge", "Set in Stone", "Your Choice", "Not Yet", "Stepping Stones",
    "Two Bridges", "Alchemy", "Round the Block", "Stone for Stone", "Passing Place",
    "Homecoming", "The Long Way Home", "Full Circle",
  ];

  function isPiece(value) { return value >= 0 && value <= 3; }

  // A value the game would not draw is named as what it is, a number.
  function cellName(value) { return names[value] || "cell " + value; }

  function plural(value) { return plurals[value] || cellName(value); }

  // "3 floors", "disc".
  function counted(count, value) { return count === 1 ? cellName(value) : count + " " + plural(value); }

  function capital(text) { return text.charAt(0).toUpperCase() + text.slice(1); }

  // A board labelled "Board", hidden from sight: rows of cells, the whole
  // with `role` ("table" or "grid"), each cell with `cellRole`. Its cells
  // are listed row by row, column fastest; show() names them all, from the
  // cell values valueAt(col, row) gives and the figure's cell, "you".
  function boardGrid(id, role, cellRole) {
    var element = document.createElement("div");
    element.id = id;
    element.className = "visually-hidden";
    element.setAttribute("role", role);
    element.setAttribute("aria-label", "Board");
    var cells = [];
    for (var row = 0; row < rows; ++row) {
      var line = document.createElement("div");
      line.setAttribute("role", "row");
      for (var col = 0; col < columns; ++col) {
        var cell = document.createElement("div");
        cell.setAttribute("role", cellRole);
        line.append(cell);
        cells.push(cell);
      }
      element.append(line);
    }
    function show(valueAt, figureCol, figureRow) {
      cells.forEach(function (cell, index) {
        var col = index % columns, row = (index - col) / columns;
        var text = col === figureCol && row === figureRow ? "you" : cellName(valueAt(col, row));
        if (cell.textContent !== text) cell.textContent = text;  // the game's grid is shown every frame
      });
    }
    return { element: element, cells: cells, show: show };
  }

  return {
    columns: columns, rows: rows, floor: 7, wall: 6, hole: 5,
    isPiece: isPiece, cellName: cellName, plural: plural, counted: counted, capital: capital,
    levelName: function (level) { return levelNames[level - 1]; },
    boardGrid: boardGrid,
  };
})();
