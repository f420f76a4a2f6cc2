// The one place where the page's parts meet. zenk-page.js alone takes the
// game's Emscripten hooks and says here what the game did; every other part
// subscribes, so no part wraps another's hook and the order of the <script>
// tags decides nothing. The events:
//   "frame"  a frame was shown (Module.gameView holds what it shows)
//   "line"   the game wrote a line to its standard output
//   "level"  the game loaded level N ("Loading map maps/map_NN.dat")
//   "ended"  the game ended with its exit status, and the page has said so
// and, from board-reader.js, what the frames mean to a player: "board",
// "step", "offer", "chosen" (see there); "say" asks announce.js to say a
// sentence to screen readers.
// and what the help when stuck did:
//   "clearable"  the solver's word on the board in play: true, false, or
//                null when nothing can be said (from-here.js)
//   "dead-end"   the dead-end warning appeared (true) or went (false)
//   "undo"       a board an undo put back is shown
//   "redo"       a board a redo put back is shown
//   "hint"       Hint pressed a key (the DOM's name of the key)
//   "hint-marks" what Hint marks over the board, or null (hint.js, for
//                hint-marks.js)
// Loaded first of the page's deferred scripts.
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
