// The game's keys as the page's own parts press them (hint.js,
// show-solution.js): a press is down and up together, so no other event comes
// between them, and the game takes it at its next frame as it takes a key of
// the player's. Also the way from a solver's moves line to presses: a letter
// is an arrow; a digit, after a merge of two gems, the kind to choose, which
// is Up or Down from the kind on offer, the shorter way round, then Return.
// Loaded before the parts that press.
"use strict";

var ZenkKeys = (function () {
  var canvas = document.getElementById("canvas");
  // The DOM's key names and codes; Emscripten's SDL reads the codes.
  var keys = {
    Up: ["ArrowUp", 38], Down: ["ArrowDown", 40], Left: ["ArrowLeft", 37], Right: ["ArrowRight", 39],
    Return: ["Enter", 13], R: ["r", 82],
  };
  var arrows = { U: "Up", D: "Down", L: "Left", R: "Right" };

  // Presses `name` and gives the DOM's name of the key pressed.
  function press(name) {
    ["keydown", "keyup"].forEach(function (type) {
      var event = new KeyboardEvent(type, { key: keys[name][0], bubbles: true, cancelable: true });
      Object.defineProperty(event, "keyCode", { value: keys[name][1] });
      Object.defineProperty(event, "which", { value: keys[name][1] });
      canvas.dispatchEvent(event);
    });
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

  return { press: press, forMove: forMove };
})();
