// Direction buttons, for players who cannot swipe (a screen reader takes
// the swipes for its own gestures; switch access): four buttons, "Up",
// "Down", "Left" and "Right", that press the arrow keys as a player does
// (game-keys.js), one press at a time, each once the game has shown the
// last (ZenkGame, game-module.js, counts the frames; the hub says each).
// The switch "Direction buttons", early in the page, shows or hides them;
// it is off until the player turns it on, and the choice is kept in the
// browser (layout.js reads it before the first paint, so the page never
// moves when it is on). Siblings: touch.js turns gestures into keys,
// layout.js lays out the page.
"use strict";

(function () {
  var STORE = "zenk-direction-buttons";
  var FRAMES_APART = 3;  // the game takes a press at its next frame, a choice's Up or Down two later
  var root = document.documentElement;
  var toggle = document.getElementById("direction-switch");
  var pad = document.getElementById("directions");
  var waiting = [];
  var nextFrame = 0;

  function shown(on) {
    root.classList.toggle("direction-buttons", on);  // zenk.css shows the buttons by it
    toggle.checked = on;
  }
  shown(root.classList.contains("direction-buttons"));
  toggle.addEventListener("change", function () {
    shown(toggle.checked);
    try {
      localStorage.setItem(STORE, toggle.checked ? "on" : "off");
    } catch (error) {
      // Kept for this visit only.
    }
  });

  function pressWaiting() {
    if (!waiting.length || ZenkGame.ended()) {
      waiting = [];
      return;
    }
    if (ZenkGame.frames() < nextFrame) return;
    ZenkKeys.press(waiting.shift());
    nextFrame = ZenkGame.frames() + FRAMES_APART;
  }
  ZenkHub.on("frame", pressWaiting);

  Array.prototype.forEach.call(pad.querySelectorAll("button"), function (button) {
    button.addEventListener("click", function () {
      if (!ZenkGame.frames()) return;
      waiting.push(button.dataset.key);
      pressWaiting();
    });
  });
})();
