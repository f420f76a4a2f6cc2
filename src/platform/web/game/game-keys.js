// The game's keys as the page's own parts press them (hint.js,
// show-solution.js; touch.js sends the down and the up apart, a key held for
// the game's frames): a press is down and up together, so no other event comes
// between them, and the game takes it at its next frame as it takes a key of
// the player's. Also the way from a solver's moves line to presses: a letter
// is an arrow; a digit, after a merge of two gems, the kind to choose, which
// is Up or Down from the kind on offer, the shorter way round, then Return.
// Uses nothing; loaded before the parts that press (touch.js,
// direction-buttons.js too).
"use strict";

var ZenkKeys = (function () {
  var canvas = document.getElementById("canvas");
  // The DOM's key names, codes and key codes; Emscripten's SDL reads the
  // key codes.
  var keys = {
    Up: ["ArrowUp", "ArrowUp", 38], Down: ["ArrowDown", "ArrowDown", 40],
    Left: ["ArrowLeft", "ArrowLeft", 37], Right: ["ArrowRight", "ArrowRight", 39],
    Return: ["Enter", "Enter", 13], R: ["r", "KeyR", 82],
  };
  var arrows = { U: "Up", D: "Down", L: "Left", R: "Right" };

  // One key event ("keydown" or "keyup") of `name` on the board.
  function send(type, name) {
    var key = keys[name];
    var event = new KeyboardEvent(type, { key: key[0], code: key[1], bubbles: true, cancelable: true });
    Object.defineProperty(event, "keyCode", { value: key[2] });
    Object.defineProperty(event, "which", { value: key[2] });
    canvas.dispatchEvent(event);
  }

  // Presses `name` and gives the DOM's name of the key pressed.
  function press(name) {
    send("keydown", name);
    send("keyup", name);
    return keys[name][0];
  }

  // The key names for one move of a moves line, with `offer` the kind on
  // offer when the move is a kind to choose.
  function forMove(move, offer) {
    if (arrows[move]) return [arrows[move]];
    var up = (Number(move) - offer + 4) % 4;
    var turns = up <= 2 ? up : 4 - up;
    var names = [];
    for (var i = 0; i < turns; ++i) names.push(up <= 2 ? "Up" : "Down");
    return names.concat("Return");
  }

  return { send: send, press: press, forMove: forMove };
})();
