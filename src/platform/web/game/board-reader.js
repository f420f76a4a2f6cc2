// What each key press did, read from the game's view before and after it
// (Module.gameView, which webPort.cpp publishes with every frame), for the
// parts that tell a screen reader: board-grid.js, announce.js and
// look-around.js. It reads the hub's "frame" and "level" and the keys that
// reach the board, and says through the hub:
//   "step"    (outcome, {kind, col, row}) a press acted. The outcomes are the
//             rules': walk, wall, slide, sink, fill, blocked, merge-wall,
//             merge-away, merge-choice, collide, hole, and restart for R;
//             kind is the piece pushed, col and row the cell it went to,
//             offer the kind on offer when two gems merge.
//   "offer"   (kind) the kind on offer changed while two gems merge
//   "chosen"  (kind) that kind was confirmed
//   "board"   (board) after every frame, the board as a player reads it: the
//             view, with the merged cell showing the kind on offer.
// It only reads; the game's rules stay the game's.
"use strict";

(function () {
  var canvas = document.getElementById("canvas");
  var T = ZenkBoardText;
  var steps = { ArrowUp: [0, -1], ArrowDown: [0, 1], ArrowLeft: [-1, 0], ArrowRight: [1, 0] };
  // What the cell beyond a pushed piece holds after each outcome.
  var leaves = { slide: "kind", sink: T.hole, fill: T.floor, "merge-wall": T.wall, "merge-away": T.floor };
  var framesToAct = 3;  // the game takes a key within the frame after it, or two after a choice

  var last = null;       // the view of the frame before
  var pressed = null;    // {key, before, frame}: an arrow or R the board has not yet answered
  var selection = null;  // {index, kind, shown}: two gems merged, their kind not yet confirmed
  var level = 0;
  var loaded = null;     // "new" or "again" when the game loaded a level since the last frame
  var undoneSeen = 0;    // boards Undo or Redo put back (Module.restored) by the frame before

  function sameBoard(a, b) {
    return a.col === b.col && a.row === b.row && a.cells.every(function (value, i) { return value === b.cells[i]; });
  }

  // The figure moved one cell by `step` between two frames.
  function stepTaken(before, after, step) {
    var near = T.cellAt(before, after.col, after.row);
    if (!T.isPiece(near)) return ["walk", {}];
    var col = after.col + step[0], row = after.row + step[1];
    var outcome = T.pushOutcome(near, T.cellAt(before, col, row));
    var left = leaves[outcome] === "kind" ? near : leaves[outcome];
    // The board after must bear it out; anything else (a move taken back,
    // say) is no push of the figure's.
    if (left !== undefined && T.cellAt(after, col, row) !== left) return ["walk", {}];
    return [outcome, { kind: near, col: col, row: row }];
  }

  // A press the board did not answer: the figure faced a wall or a piece
  // that could not move.
  function standing(press) {
    var step = steps[press.key];
    var col = press.before.col + step[0], row = press.before.row + step[1];
    var near = T.cellAt(press.before, col, row);
    if (T.isPiece(near)) return ["blocked", { kind: near, col: col, row: row }];
    return near === T.wall ? ["wall", { col: col, row: row }] : null;
  }

  // The level loaded again: by R, or by a push or a step that starts it over.
  function restartCause(press) {
    if (!press || !steps[press.key]) return ["restart", {}];
    var step = steps[press.key];
    var col = press.before.col + step[0], row = press.before.row + step[1];
    var near = T.cellAt(press.before, col, row);
    if (near === T.hole) return ["hole", { col: col, row: row }];
    if (T.isPiece(near)) return ["collide", { kind: near, col: col + step[0], row: row + step[1] }];
    return ["restart", {}];
  }

  function followSelection(view) {
    if (view.choosing) selection.shown = true;
    if (selection.shown && !view.choosing) {
      var chosen = view.cells[selection.index];
      selection = null;
      ZenkHub.emit("chosen", chosen);
    } else if (view.kind !== selection.kind) {
      selection.kind = view.kind;
      ZenkHub.emit("offer", view.kind);
    }
  }

  function readFrame(view) {
    var before = last;
    last = view;
    // A board that Undo or Redo put back is no step, and ends a kind
    // selection without a choice.
    var undone = (Module.restored || 0) !== undoneSeen;
    undoneSeen = Module.restored || 0;
    if (!before || loaded || undone) {
      if (before && loaded === "again" && !undone)
        ZenkHub.emit.apply(null, ["step"].concat(restartCause(pressed)));
      loaded = null;
      pressed = null;
      selection = null;
      return;
    }
    if (selection) followSelection(view);
    var step = [view.col - before.col, view.row - before.row];
    if (Math.abs(step[0]) + Math.abs(step[1]) === 1) {
      pressed = null;
      var taken = stepTaken(before, view, step);
      if (taken[0] === "merge-choice") {
        selection = { index: taken[1].col + taken[1].row * view.columns, kind: view.kind, shown: false };
        taken[1].offer = view.kind;
      }
      ZenkHub.emit("step", taken[0], taken[1]);
    } else if (pressed && Module.framesShown - pressed.frame >= framesToAct) {
      var unanswered = sameBoard(pressed.before, view) && standing(pressed);
      pressed = null;
      if (unanswered) ZenkHub.emit("step", unanswered[0], unanswered[1]);
    }
  }

  function board(view) {
    var cells = view.cells.slice();
    if (selection) cells[selection.index] = view.kind;
    return { cells: cells, columns: view.columns, rows: view.rows, col: view.col, row: view.row,
             choosing: selection !== null, kind: view.kind };
  }

  ZenkHub.on("level", function (number) {
    loaded = number === level ? "again" : "new";
    level = number;
  });
  ZenkHub.on("frame", function (view) {
    readFrame(view);
    ZenkHub.emit("board", board(view));
  });

  // Every key that reaches the game reaches its canvas first, the page's
  // own presses (touch.js, show-solution.js) too. During a choice, Up, Down
  // and Return choose; they are not steps.
  canvas.addEventListener("keydown", function (event) {
    var key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    if (!last || selection || last.choosing || !(steps[key] || key === "r")) return;
    pressed = { key: key, before: last, frame: Module.framesShown };
  });
})();
