// The page around the game: it hands the game the keyboard through its
// canvas, keeps a held key from repeating, and says when the game has ended
// or could not run. Uses hub.js's "exit", "abort" and "level" (from
// game-module.js, the face of the game, which makes Module) and status-line.js,
// through the hub's "status"; says "ended" once the end is shown, for
// level-link.js, collection-play.js, announce.js and step-count.js, which
// say more of it. Siblings: game-loader.js loads the game once the page is
// painted, layout.js sizes the board, touch.js turns touches into keys,
// offline.js keeps the site for offline play.
"use strict";

(function () {
  var canvas = document.getElementById("canvas");
  var ended = document.getElementById("ended");
  var endedText = document.getElementById("ended-text");
  var again = document.getElementById("again");
  var reachedLastLevel = false;
  ZenkHub.on("level", function (level) { reachedLastLevel = level === 15; });

  // The board takes the keyboard from the start, and arrows never scroll the
  // page while it has it (the game's own handler does this too once it runs).
  canvas.focus();
  canvas.addEventListener("keydown", function (event) {
    if (event.key.indexOf("Arrow") === 0 || event.key === " ") event.preventDefault();
  });

  // A held key repeats in a browser; the game's SDL on a desktop never turns
  // key repeat on, so a held key is one press. Repeats are kept from it.
  window.addEventListener("keydown", function (event) {
    if (event.repeat) {
      event.preventDefault();
      event.stopImmediatePropagation();
    }
  }, true);

  function showEnd(text) {
    endedText.textContent = text;
    ZenkHub.emit("status", "");
    ended.hidden = false;
    again.focus();
  }
  again.addEventListener("click", function () { location.reload(); });

  ZenkHub.on("exit", function (code) {
    if (code === 0) showEnd("You left the game. Thanks for playing!");
    else if (reachedLastLevel) showEnd("All fifteen levels solved: the game is over. Well done!");
    else showEnd("The game stopped (exit status " + code + ").");
    ZenkHub.emit("ended", code);
  });
  ZenkHub.on("abort", function (what) { showEnd("The game could not run here: " + what); });
})();
