// Hint on the game page: the Hint button and the key H play the next step of
// a shortest way to clear the board as it stands (from-here.js), by the key
// presses a player makes (game-keys.js); in a kind selection, Up or Down to
// the kind the way needs, then Return. At a dead end it moves nothing, and
// the solver's answer brings up the warning (dead-end.js). Presses that come
// while a step is under way are played in turn. Says "hint" on the hub with
// the DOM's name of each key it presses. Siblings: undo.js, dead-end.js.
"use strict";

(function () {
  var button = document.getElementById("hint");
  var canvas = document.getElementById("canvas");
  var status = document.getElementById("status");
  var GAVE_UP = "No hint here: the solver gave up on this board.";
  var MOST_FRAMES = 30;  // a step the game has not shown by then is not coming
  var waiting = 0;  // presses still to play
  var under = null;  // {key, frames}: the step under way, from the position `key`

  function playing() { return window.Module && Module.gameView && Module.exitStatus === undefined; }

  function next() {
    if (under || !waiting) return;
    if (!playing()) {
      waiting = 0;
      return;
    }
    var view = Module.gameView;
    var key = ZenkFromHere.positionKey(view);
    under = { key: key, frames: Infinity };
    ZenkFromHere.solution(view).then(function (answer) {
      var moved = !playing() || ZenkFromHere.positionKey(Module.gameView) !== key;
      if (!answer || moved || !answer.solvable) {
        if (answer && !answer.complete && !moved) status.textContent = GAVE_UP;
        under = null;
        waiting = 0;
        return;
      }
      waiting -= 1;
      ZenkFromHere.follow(view, answer);
      under.frames = Module.framesShown + MOST_FRAMES;
      ZenkKeys.forMove(answer.moves[0], view.kind).forEach(function (name) {
        ZenkHub.emit("hint", ZenkKeys.press(name));
      });
    });
  }

  // The step is done once the game shows a position other than the one it
  // was played from.
  ZenkHub.on("frame", function (view) {
    if (!under || under.frames === Infinity) return;
    if (ZenkFromHere.positionKey(view) === under.key && Module.framesShown < under.frames) return;
    if (ZenkFromHere.positionKey(view) === under.key) waiting = 0;
    under = null;
    next();
  });

  function hint() {
    if (!playing() || !Module.framesShown) return;
    if (status.textContent === GAVE_UP) status.textContent = "";
    waiting += 1;
    next();
  }

  window.addEventListener("keydown", function (event) {
    if (event.target !== canvas || (event.key !== "h" && event.key !== "H")) return;
    event.preventDefault();
    event.stopPropagation();
    hint();
  }, true);
  button.addEventListener("click", function () {
    hint();
    canvas.focus();
  });
})();
