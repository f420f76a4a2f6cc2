// Undo and Redo on the game page: the Undo button and the keys Z and
// Backspace take back the last step, as often as asked, back to the level's
// start; the Redo button and the keys Y and Shift+Z step forward again
// through what Undo took back, until a new step forgets it. The web layer
// keeps the boards and puts one back between two of the game's frames
// (port/webUndo.cpp), and says each undo and redo done, which game-module.js
// says on the hub ("undo", "redo") with the frame that shows the board put
// back; the page only counts the presses (ZenkGame.ask). Siblings: hint.js,
// dead-end.js.
"use strict";

(function () {
  var canvas = document.getElementById("canvas");

  function ask(what) {
    if (!ZenkGame.frames() || ZenkGame.ended()) return;
    ZenkGame.ask(what);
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
})();
