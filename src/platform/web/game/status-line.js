// The status line under the board (#status), and its one writer: every
// part says what it has to say there through the hub, and this part alone
// sets the line. Hears "status" (text: the line says it; "" empties it),
// "status-gone" (text: the line no longer says it, if it still does),
// "status-from-start" (text: the line says it once the game has shown its
// first frame, which empties what was said before, or at once if it has),
// "loading" (Emscripten's word on the download, shown until the first
// frame), "frame" and "dead-end" from the hub, and the board's focus: away
// from the board, an empty line says how to play on. Written to by
// zenk-page.js, level-link.js, collection-play.js, puzzle-link.js,
// new-puzzle.js, dead-end.js, hint.js, show-solution.js and step-count.js;
// uses game-module.js (ZenkGame) for the frames shown.
"use strict";

(function () {
  var status = document.getElementById("status");
  var canvas = document.getElementById("canvas");
  var ended = document.getElementById("ended");
  var playOn = "Click the board to play on.";
  var fromStart = "";  // what the line is to say from the first frame on

  function say(text) { status.textContent = text; }

  ZenkHub.on("status", say);
  ZenkHub.on("status-gone", function (text) {
    if (status.textContent === text) say("");
  });
  ZenkHub.on("loading", function (text) {
    if (!ZenkGame.frames() && ended.hidden) say(text || "Starting…");
  });
  ZenkHub.on("status-from-start", function (text) {
    if (ZenkGame.frames()) say(text);
    else fromStart = text;
  });
  ZenkHub.on("frame", function () {
    if (ZenkGame.frames() === 1) say(fromStart);
  });
  ZenkHub.on("dead-end", function (stuck) { status.classList.toggle("dead-end", stuck); });

  // The focus takes back only its own words: what other parts say stays.
  canvas.addEventListener("focus", function () {
    if (ended.hidden && status.textContent === playOn) say("");
  });
  canvas.addEventListener("blur", function () {
    if (ended.hidden && ZenkGame.frames() && !status.textContent) say(playOn);
  });
})();
