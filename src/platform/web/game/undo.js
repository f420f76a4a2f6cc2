// Undo and Redo on the game page: the Undo button and the keys Z and
// Backspace take back the last step, as often as asked, back to the level's
// start; the Redo button and the keys Y and Shift+Z step forward again
// through what Undo took back, until a new step forgets it. The web layer
// keeps the boards and puts one back between two of the game's frames
// (port/webUndo.cpp); the page only counts the presses in
// Module.undoRequests and Module.redoRequests. Says "undo" or "redo" on the
// hub once a board put back is shown. Siblings: hint.js, dead-end.js.
"use strict";

(function () {
  var canvas = document.getElementById("canvas");
  var seen = { undo: 0, redo: 0 };  // Module.undone and Module.redone as last shown
  var done = { undo: "undone", redo: "redone" };

  function ask(what) {
    if (!window.Module || !Module.framesShown || Module.exitStatus !== undefined) return;
    Module[what + "Requests"] = (Module[what + "Requests"] || 0) + 1;
  }

  // The page's own keys: they never reach the game.
  function keyFor(event) {
    var key = event.key.toLowerCase();
    if (key === "y" || (key === "z" && event.shiftKey)) return "redo";
    return key === "z" || key === "backspace" ? "undo" : null;
  }
  window.addEventListener("keydown", function (event) {
    var what = event.target === canvas && keyFor(event);
    if (!what) return;
    event.preventDefault();
    event.stopPropagation();
    ask(what);
  }, true);
  ["undo", "redo"].forEach(function (what) {
    document.getElementById(what).addEventListener("click", function () {
      ask(what);
      canvas.focus();
    });
  });

  ZenkHub.on("frame", function () {
    ["undo", "redo"].forEach(function (what) {
      if ((Module[done[what]] || 0) === seen[what]) return;
      seen[what] = Module[done[what]];
      ZenkHub.emit(what);
    });
  });
})();
