// A level as the game's map file: written for the editor's download and
// read from a file the player opens there (editor.js). Plain functions, no
// page; uses level-code.js for the level's size.
"use strict";

var ZenkMapFile = (function () {
  var columns = ZenkLevel.columns, rows = ZenkLevel.rows, cellCount = ZenkLevel.cellCount;

  // The map file, laid out as the game's own: the sizes, then a line to a row.
  function text(level) {
    var lines = [columns + " " + rows];
    for (var row = 0; row < rows; ++row)
      lines.push(level.cells.slice(row * columns, (row + 1) * columns).split("").join(" "));
    return lines.join("\n") + "\n";
  }

  // A map file's cells as a string of digits, or {error}.
  function parse(text) {
    var words = text.trim().split(/\s+/);
    if (words[0] !== String(columns) || words[1] !== String(rows))
      return { error: "it is not a " + columns + " x " + rows + " map" };
    var values = words.slice(2);
    if (values.length !== cellCount)
      return { error: "it holds " + values.length + " cell values, not " + cellCount };
    var bad = values.filter(function (value) { return !/^[0-7]$/.test(value); });
    if (bad.length) return { error: "a cell value is '" + bad[0] + "', where 0 to 7 belong" };
    return { cells: values.join("") };
  }

  return { text: text, parse: parse };
})();
