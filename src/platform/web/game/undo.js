// Undo on the game page: the Undo button and the keys Z and Backspace take
// back the last step, as often as asked, back to the level's start. The web
// layer keeps the boards and puts one back between two of the game's frames
// (port/webUndo.cpp); the page only counts the presses in
// Module.undoRequests. Says "undo" on the hub once a board put back is shown.
// Siblings: hint.js, dead-end.js.
"use strict";

(function () {
  var button = document.getElementById("undo");
  var canvas = document.getElementById("canvas");
  var undoneShown = 0;

  function undo() {
    if (!window.Module || !Module.framesShown || Module.exitStatus !== undefined) return;
    Module.undoRequests = (Module.undoRequests || 0) + 1;
  }

  // The page's own keys: they never reach the game.
  window.addEventListener("keydown", function (event) {
    if (event.target !== canvas || (event.key !== "z" && event.key !== "Z" && event.key !== "Backspace")) return;
    event.preventDefault();
    event.stopPropagation();
    undo();
  }, true);
  button.addEventListener("click", function () {
    undo();
    canvas.focus();
  });

  ZenkHub.on("frame", function () {
    if ((Module.undone || 0) === undoneShown) return;
    undoneShown = Module.undone;
    ZenkHub.emit("undo");
  });
})();
