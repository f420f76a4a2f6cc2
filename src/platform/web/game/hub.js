// The one place where the page's parts meet. game-module.js alone takes
// the game's hooks and says here what the game did and told; every other
// part subscribes, so no part wraps another's hook and the order of the
// <script> tags decides nothing. What the game told comes with the frame
// that shows it, before the "frame", in the order told:
//   "level"  (number, again) the game loaded level N; again when it is the
//            level loaded last (R, a collision, a step into a hole)
//   "step"   (outcome, {kind, col, row, way, stands, startsOver, offer}) a
//            press acted. The outcome's name is the game's (webEvents.cpp,
//            port/outcomeNames.h): walk, wall, hole, restart (R), or a
//            push's slide, sink, fill, merge-wall, merge-away, merge-choice,
//            collide, blocked. kind is the piece pushed (null but for a
//            push), col and row the cell stepped into (the piece's, for a
//            push), way [dCol, dRow]; stands when the figure moved on,
//            startsOver when the level starts over; offer, for
//            merge-choice, the kind on offer
//   "offer"  (kind) the kind on offer changed while two gems merge
//   "chosen" (kind) that kind was confirmed
//   "undo", "redo" (steps) a board Undo or Redo put back, with the page's
//            count of steps that came back with it; what was told and never
//            shown before it is taken back, and not said
//   "frame"  (view) a frame was shown (ZenkGame.view(): see game-module.js)
//   "line"   (line) the game wrote a line to its standard output
//   "loading" (text) Emscripten's word on the download
//   "exit"   (code) the game ended with its exit status (zenk-page.js shows
//            the end, then says "ended")
//   "abort"  (what) the game could not run
// and from the page's parts:
//   "ended"  (code) the game ended, and the page has said so (zenk-page.js)
//   "board"  (board) after every frame, the board as a player reads it
//            (board-reader.js)
//   "say"    (sentence) for announce.js to say to screen readers
//   "status", "status-gone", "status-from-start" (text) for the status
//            line (status-line.js)
//   "clearable"  the solver's word on the board in play: true, false, or
//                null when nothing can be said (from-here.js)
//   "dead-end"   the dead-end warning appeared (true) or went (false)
//   "hint"       Hint pressed a key (the DOM's name of the key)
//   "hint-marks" what Hint marks over the board, or null (hint.js, for
//                hint-marks.js)
// Loaded first of the page's deferred scripts; uses nothing.
"use strict";

var ZenkHub = (function () {
  var listeners = {};
  return {
    on: function (event, listener) {
      (listeners[event] = listeners[event] || []).push(listener);
    },
    emit: function (event) {
      var args = Array.prototype.slice.call(arguments, 1);
      (listeners[event] || []).slice().forEach(function (listener) {
        listener.apply(null, args);
      });
    },
  };
})();
