// A board of named cells, 14 columns by 10 rows, hidden from sight, for
// screen readers: board-grid.js shows the game's board with it, and the
// level editor's editor-grid.js its own. Uses board-text.js for the cells'
// names. Plain functions, no page of its own.
"use strict";

var ZenkNamedGrid = (function () {
  var T = ZenkBoardText;
  var columns = T.columns, rows = T.rows;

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
        var text = col === figureCol && row === figureRow ? T.you : T.cellName(valueAt(col, row));
        if (cell.textContent !== text) cell.textContent = text;  // the game's grid is shown every frame
      });
    }
    return { element: element, cells: cells, show: show };
  }

  return { boardGrid: boardGrid };
})();
