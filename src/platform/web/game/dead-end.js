// The dead-end warning: when the solver finds that the board in play can no
// longer be cleared (from-here.js says "clearable" false), the status line
// says so and points to Undo and Restart; when an undo, a restart or a new
// level brings a board it cannot say that of, the warning goes. Nothing is
// said when the search gives up. Says "dead-end" on the hub, true as the
// warning appears and false as it goes (announce.js says it, status-line.js
// marks the line by it), and writes the warning through the hub's "status".
// Uses ZenkGame (game-module.js). Siblings: undo.js, hint.js.
"use strict";

(function () {
  var WARNING = "This board can no longer be cleared: Undo or Restart.";
  var warned = false;

  ZenkHub.on("clearable", function (clearable) {
    var stuck = clearable === false;
    // Said again when asked again, in case the line has said something else since.
    if (stuck && !ZenkGame.ended()) ZenkHub.emit("status", WARNING);
    else if (!stuck) ZenkHub.emit("status-gone", WARNING);
    if (stuck === warned) return;
    warned = stuck;
    ZenkHub.emit("dead-end", stuck);
  });
})();
