// Touch play: swipes and taps on the board, and the Restart button, become
// the same key presses the keyboard gives (down, held for two of the game's
// frames, then up, sent through game-keys.js), so the game never learns that a
// finger exists. It reads what the last frame showed from ZenkGame.view()
// (webPort.cpp) and never writes the game's state. Siblings: layout.js sizes
// the board, zenk-page.js hands the game its canvas, offline.js keeps the
// site for offline play.
"use strict";

(function () {
  var canvas = document.getElementById("canvas");
  var FLOOR = 7;
  var STEP_MS = 120;  // a walk to a far cell goes at a pace the eye can follow

  var STEPS = [
    { key: "Up", col: 0, row: -1 }, { key: "Down", col: 0, row: 1 },
    { key: "Left", col: -1, row: 0 }, { key: "Right", col: 1, row: 0 },
  ];

  // -- key presses, one at a time, each paced by the game's frames ----------

  var queue = [];
  var pressing = false;

  function frames() { return ZenkGame.frames(); }
  function gameOver() { return ZenkGame.ended(); }

  function afterFrames(count, then) {
    var until = frames() + count;
    (function wait() {
      if (frames() >= until || gameOver()) then();
      else requestAnimationFrame(wait);
    })();
  }

  // Each entry is a key name, or a function giving the next key name (or
  // null to stop), asked only when its turn comes: a walk looks at the board
  // before every step.
  function pump() {
    if (pressing || !queue.length || gameOver()) return;
    var name = typeof queue[0] === "function" ? queue[0]() : queue.shift();
    if (!name) { queue.shift(); pump(); return; }
    pressing = true;
    var started = performance.now();
    ZenkKeys.send("keydown", name);
    afterFrames(2, function () {
      ZenkKeys.send("keyup", name);
      afterFrames(2, function () {
        setTimeout(function () { pressing = false; pump(); },
                   Math.max(0, STEP_MS - (performance.now() - started)));
      });
    });
  }

  function press(entry) {
    queue.push(entry);
    pump();
  }

  // -- what a tap means ------------------------------------------------------

  function cellUnder(x, y) {
    var box = canvas.getBoundingClientRect();
    var view = ZenkGame.view();
    var col = Math.floor((x - box.left) / box.width * view.columns);
    var row = Math.floor((y - box.top) / box.height * view.rows);
    return col >= 0 && row >= 0 && col < view.columns && row < view.rows ? { col: col, row: row } : null;
  }

  // The shortest walk over floor alone from the figure to `goal`, as the
  // first step of each cell back to the figure; null when there is none.
  function walkFrom(view, goal) {
    var index = function (col, row) { return col + row * view.columns; };
    var cameBy = {};
    var start = index(view.col, view.row);
    cameBy[start] = null;
    var frontier = [{ col: view.col, row: view.row }];
    while (frontier.length) {
      var here = frontier.shift();
      if (here.col === goal.col && here.row === goal.row) {
        var steps = [];
        for (var at = index(goal.col, goal.row); cameBy[at]; at = cameBy[at].from) steps.unshift(cameBy[at].step);
        return steps;
      }
      STEPS.forEach(function (step) {
        var col = here.col + step.col, row = here.row + step.row;
        if (col < 0 || row < 0 || col >= view.columns || row >= view.rows) return;
        var at = index(col, row);
        if (at in cameBy || view.cells[at] !== FLOOR) return;
        cameBy[at] = { from: index(here.col, here.row), step: step };
        frontier.push({ col: col, row: row });
      });
    }
    return null;
  }

  // A walk: each step is pressed only while the figure stands where the
  // walk expects it, so anything unforeseen ends the walk.
  function walk(steps) {
    var view = ZenkGame.view();
    var at = { col: view.col, row: view.row };
    press(function () {
      var now = ZenkGame.view();
      if (!steps.length || now.choosing || now.col !== at.col || now.row !== at.row) return null;
      var step = steps.shift();
      at = { col: at.col + step.col, row: at.row + step.row };
      return step.key;
    });
  }

  function tap(x, y) {
    var view = ZenkGame.view();
    if (view.choosing) { press("Return"); return; }
    var cell = cellUnder(x, y);
    if (!cell) return;
    var next = STEPS.filter(function (step) {
      return view.col + step.col === cell.col && view.row + step.row === cell.row;
    })[0];
    if (next) { press(next.key); return; }
    if (view.cells[cell.col + cell.row * view.columns] !== FLOOR) return;
    var steps = walkFrom(view, cell);
    if (steps && steps.length) walk(steps);
  }

  function swipe(dx, dy) {
    var step = Math.abs(dx) > Math.abs(dy) ? (dx < 0 ? "Left" : "Right") : (dy < 0 ? "Up" : "Down");
    if (ZenkGame.view().choosing && (step === "Left" || step === "Right")) return;
    press(step);
  }

  // -- gestures on the board --------------------------------------------------

  var gesture = null;  // the finger (or mouse button) down on the board

  function swipeDistance() { return Math.max(16, canvas.getBoundingClientRect().width / 28); }

  canvas.addEventListener("pointerdown", function (event) {
    if (!ZenkGame.view() || gameOver()) return;
    queue = queue.filter(function (entry) { return typeof entry === "string"; });  // ends a walk
    gesture = { id: event.pointerId, x: event.clientX, y: event.clientY, swiped: false };
  });
  canvas.addEventListener("pointermove", function (event) {
    if (!gesture || gesture.id !== event.pointerId || gesture.swiped) return;
    var dx = event.clientX - gesture.x, dy = event.clientY - gesture.y;
    if (Math.max(Math.abs(dx), Math.abs(dy)) < swipeDistance()) return;
    gesture.swiped = true;
    swipe(dx, dy);
  });
  canvas.addEventListener("pointerup", function (event) {
    if (!gesture || gesture.id !== event.pointerId) return;
    if (!gesture.swiped) tap(gesture.x, gesture.y);
    gesture = null;
  });
  canvas.addEventListener("pointercancel", function () { gesture = null; });

  // The game takes a step for every event that reaches it while an arrow is
  // held, whatever the event, so the finger's own touch and mouse events
  // must not reach it: only the keys made of them do.
  ["touchstart", "touchmove", "touchend", "touchcancel", "mousedown", "mouseup", "mousemove"]
    .forEach(function (type) {
      window.addEventListener(type, function (event) {
        if (event.target === canvas) event.stopPropagation();
      }, true);
    });
  canvas.addEventListener("contextmenu", function (event) { event.preventDefault(); });

  // -- the buttons beside the board, and the help that fits the player's hands

  var restart = document.getElementById("restart");
  function restartLevel() {
    if (ZenkGame.view() && !gameOver()) press("R");
    canvas.focus();
  }
  restart.addEventListener("click", restartLevel);
  // A finger lifted over one of the buttons (Restart, Undo, Redo, Hint, the
  // direction buttons) acts at once: a browser may make no click of a tap (a
  // touch close on the heels of a swipe), and then none is wanted. Keys and mouse clicks come as clicks,
  // and a mouse press leaves the keys with the board.
  Array.prototype.forEach.call(document.querySelectorAll("#controls button, #directions button"), function (button) {
    button.addEventListener("touchend", function (event) {
      var touch = event.changedTouches[0];
      if (!button.contains(document.elementFromPoint(touch.clientX, touch.clientY))) return;
      event.preventDefault();
      button.click();
    });
    button.addEventListener("mousedown", function (event) { event.preventDefault(); });
  });

  window.addEventListener("keydown", function (event) {
    if (event.isTrusted) document.documentElement.classList.add("keyboard");
  }, true);
})();
