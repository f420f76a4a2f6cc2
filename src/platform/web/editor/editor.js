// The level editor (editor.html): a board of 14 x 10 cells drawn with the
// game's own tile sheet, a palette, drawing by mouse, pen or touch, and the
// solver's verdict after every change (solver-client.js): a first solution
// the moment it is known, then the fewest steps. A level comes and goes as a
// link, with the best solution known, or a map file (level-code.js,
// map-file.js; clipboard.js copies the link); Show
// solution plays that solution on the game page. editor-grid.js draws by
// keyboard through ZenkEditor.
"use strict";

(function () {
  var board = document.getElementById("editor-board");
  var context = board.getContext("2d");
  var verdict = document.getElementById("verdict");
  var note = document.getElementById("note");
  var linkShown = document.getElementById("link");
  var solver = ZenkSolverClient();
  var cellPixels = 32, playerTile = 4, wall = 6;
  var columns = ZenkLevel.columns, rows = ZenkLevel.rows;

  // The palette: what a click draws, with the tile that shows it. The pieces
  // carry their kind's number, which the verdict names.
  var palette = [
    { name: "square", value: 0 }, { name: "disc", value: 1 }, { name: "gem", value: 2 },
    { name: "triangle", value: 3 }, { name: "hole", value: 5 }, { name: "wall", value: 6 },
    { name: "floor", value: 7 }, { name: "start", value: "start", tile: playerTile },
  ];
  var tool = palette[5];

  // A new level: floor walled in, the start in the top left corner.
  function newLevel() {
    var cells = "";
    for (var row = 0; row < rows; ++row)
      for (var col = 0; col < columns; ++col)
        cells += row === 0 || col === 0 || row === rows - 1 || col === columns - 1 ? wall : ZenkLevel.floor;
    return { cells: cells, col: 1, row: 1 };
  }
  var level = newLevel();

  var tiles = new Image();
  tiles.onload = drawBoard;
  tiles.onerror = function () { note.textContent = "The tile sheet (tiles.bmp) could not be loaded."; };
  tiles.src = "tiles.bmp";

  function drawTile(target, tile, x, y) {
    if (tiles.complete && tiles.naturalWidth)
      target.drawImage(tiles, tile * cellPixels, 0, cellPixels, cellPixels, x, y, cellPixels, cellPixels);
  }

  // As the game draws a frame: the cells, then the figure over its own.
  function drawBoard() {
    for (var row = 0; row < rows; ++row)
      for (var col = 0; col < columns; ++col)
        drawTile(context, ZenkLevel.cellAt(level, col, row), col * cellPixels, row * cellPixels);
    drawTile(context, playerTile, level.col * cellPixels, level.row * cellPixels);
    palette.forEach(function (entry) {
      drawTile(entry.canvas.getContext("2d"), entry.tile === undefined ? entry.value : entry.tile, 0, 0);
    });
  }

  function buildPalette() {
    var holder = document.getElementById("palette");
    palette.forEach(function (entry) {
      var button = document.createElement("button");
      button.type = "button";
      button.id = "tool-" + entry.name;
      button.setAttribute("role", "radio");
      entry.canvas = document.createElement("canvas");
      entry.canvas.width = entry.canvas.height = cellPixels;
      button.append(entry.canvas, typeof entry.value === "number" && entry.value < 4
        ? entry.value + " " + entry.name : entry.name);
      button.addEventListener("click", function () { choose(entry); });
      entry.button = button;
      holder.append(button);
    });
    choose(tool);
  }

  function choose(entry) {
    tool = entry;
    palette.forEach(function (other) {
      other.button.setAttribute("aria-checked", String(other === entry));
      other.button.tabIndex = other === entry ? 0 : -1;  // the palette is one stop for Tab
    });
  }

  // As radio buttons do: the arrow keys choose the next or the last tile.
  document.getElementById("palette").addEventListener("keydown", function (event) {
    var by = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }[event.key];
    if (!by) return;
    event.preventDefault();
    var next = palette[(palette.indexOf(tool) + by + palette.length) % palette.length];
    choose(next);
    next.button.focus();
  });

  var changeListeners = [];
  var verdictListeners = [];  // each hears (level, verdict) when a verdict is decided
  var showSolution = document.getElementById("show-solution");
  var best = null;  // the shortest solution known for the board: {steps, moves}

  // The links out of the editor: Play, Share's and Show solution's, which
  // carry the best solution known (level-code.js).
  function showLinks() {
    var code = ZenkLevel.linkOf(level, best && best.moves);
    linkShown.value = location.href.split("#")[0] + "#" + code;
    document.getElementById("play").href = "index.html#" + code;
    showSolution.href = "index.html#" + code + "&show";
    showSolution.hidden = !best;
  }

  function know(answer) {
    if (answer.moves && (!best || answer.steps < best.steps))
      best = { steps: answer.steps, moves: answer.moves };
    showLinks();
  }

  // What the verdict line says while the search goes on, and, once a
  // solution is known, the shortest one's words.
  var busyWords = "checking…";

  // Every change ends here: the board, the link and a new verdict.
  function changed(solution) {
    changeListeners.forEach(function (listener) { listener(level); });
    drawBoard();
    history.replaceState(null, "", "#" + ZenkLevel.linkOf(level));
    best = solution ? { steps: ZenkLevel.stepsOf(solution), moves: solution } : null;
    showLinks();
    busyWords = "checking…";
    verdict.dataset.state = "busy";
    // The count of positions goes on changing: a screen reader waits for the
    // verdict itself.
    verdict.setAttribute("aria-busy", "true");
    verdict.textContent = busyWords;
    solver.verdict(level, {
      progress: function (positions) {
        verdict.textContent = busyWords + " " + positions.toLocaleString("en") + " positions";
      },
      // The first solution, then each shorter one found.
      found: function (answer) {
        know(answer);
        busyWords = answer.verdict;
        verdict.textContent = busyWords;
        // The benchmark reads these: the time of the first answer.
        if (verdict.dataset.state !== "found") verdict.dataset.foundMs = answer.ms;
        verdict.dataset.state = "found";
      },
    }).then(function (answer) {
      if (!answer) return;  // a later change cancelled this search
      know(answer);
      verdict.textContent = answer.error || answer.verdict;
      var judged = { cells: level.cells, col: level.col, row: level.row };
      verdictListeners.forEach(function (listener) { listener(judged, verdict.textContent); });
      // The benchmark reads these.
      verdict.dataset.searchMs = answer.ms;
      verdict.dataset.positions = answer.positions;
      verdict.dataset.fewest = answer.fewest;
      if (answer.memory) verdict.dataset.memory = answer.memory;
      verdict.dataset.state = "done";
      verdict.removeAttribute("aria-busy");
    });
  }

  function paint(col, row) {
    if (tool.value === "start") {
      if (level.col === col && level.row === row) return;
      level.col = col;
      level.row = row;
    } else {
      var index = col + row * columns;
      if (level.cells.charAt(index) === String(tool.value)) return;
      level.cells = level.cells.slice(0, index) + tool.value + level.cells.slice(index + 1);
    }
    changed();
  }

  function cellUnder(event) {
    var box = board.getBoundingClientRect();
    var col = Math.floor((event.clientX - box.left) / box.width * columns);
    var row = Math.floor((event.clientY - box.top) / box.height * rows);
    return col >= 0 && col < columns && row >= 0 && row < rows ? { col: col, row: row } : null;
  }

  // Mouse, pen and finger alike: press and drag to draw.
  var drawing = false;
  board.addEventListener("pointerdown", function (event) {
    drawing = true;
    board.setPointerCapture(event.pointerId);
    var cell = cellUnder(event);
    if (cell) paint(cell.col, cell.row);
  });
  board.addEventListener("pointermove", function (event) {
    var cell = drawing && cellUnder(event);
    if (cell) paint(cell.col, cell.row);
  });
  ["pointerup", "pointercancel"].forEach(function (type) {
    board.addEventListener(type, function () { drawing = false; });
  });

  function fileName() { return "zenk-level-" + level.col + "-" + level.row + ".dat"; }

  document.getElementById("download").addEventListener("click", function () {
    var file = new Blob([ZenkMapFile.text(level)], { type: "text/plain" });
    var anchor = document.createElement("a");
    anchor.href = URL.createObjectURL(file);
    anchor.download = fileName();
    anchor.click();
    setTimeout(function () { URL.revokeObjectURL(anchor.href); }, 10000);
    note.textContent = "Saved as " + fileName() + ": start it at column " + level.col +
      ", row " + level.row + ".";
  });

  document.getElementById("share").addEventListener("click", function () {
    linkShown.select();
    ZenkClipboard.copy(linkShown.value).then(function (copied) {
      note.textContent = copied ? "The link is copied." : "Copy the link below.";
    });
  });

  var openFile = document.getElementById("open-file");
  document.getElementById("open").addEventListener("click", function () { openFile.click(); });
  openFile.addEventListener("change", function () {
    var file = openFile.files[0];
    if (!file) return;
    file.text().then(function (text) {
      var read = ZenkMapFile.parse(text);
      if (read.error) {
        note.textContent = "That file is not a level: " + read.error + ".";
        return;
      }
      // A file saved here names its start cell; another keeps the start as it is.
      var start = /-(\d{1,2})-(\d{1,2})\.dat$/.exec(file.name);
      level = { cells: read.cells, col: level.col, row: level.row };
      if (start && Number(start[1]) < columns && Number(start[2]) < rows) {
        level.col = Number(start[1]);
        level.row = Number(start[2]);
      }
      note.textContent = "Opened " + file.name + ".";
      changed();
    });
    openFile.value = "";
  });

  document.getElementById("clear").addEventListener("click", function () {
    level = newLevel();
    note.textContent = "";
    changed();
  });

  // editor.html#level=... opens that level, with the solution it carries
  // as the best known until the solver finds a shorter one.
  function openLink() {
    var link = ZenkLevel.parseLink(location.hash);
    if (link && link.error) note.textContent = "The link cannot be opened: " + link.error + ".";
    else if (link) level = { cells: link.cells, col: link.col, row: link.row };
    changed(link && link.solution);
  }
  window.addEventListener("hashchange", function () {
    if (location.hash !== "#" + ZenkLevel.linkOf(level)) openLink();
  });

  window.ZenkEditor = {
    level: function () { return level; },
    paint: paint,
    onChange: function (listener) { changeListeners.push(listener); },
    onVerdict: function (listener) { verdictListeners.push(listener); },
    // Another level in the editor, as a link opens one (editor-text.js).
    open: function (next) {
      level = next;
      changed();
    },
  };
  buildPalette();
  openLink();
})();
