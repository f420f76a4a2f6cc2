// The page around the game: it hands the game its canvas and keyboard, sends
// its standard output to the console, says when the game has ended, and is
// the one part that takes the game's hooks: what the game does, it tells the
// page's other parts through hub.js. Siblings: game-loader.js loads the game
// once the page is painted, layout.js sizes the board, touch.js turns touches
// into keys, offline.js keeps the site for offline play.
"use strict";

(function () {
  var canvas = document.getElementById("canvas");
  var status = document.getElementById("status");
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
  // The focus takes back only its own words: what other parts say stays.
  var playOn = "Click the board to play on.";
  canvas.addEventListener("focus", function () {
    if (ended.hidden && status.textContent === playOn) status.textContent = "";
  });
  canvas.addEventListener("blur", function () {
    if (ended.hidden && Module.framesShown && !status.textContent) status.textContent = playOn;
  });

  // A held key repeats in a browser; the game's SDL on a desktop never turns
  // key repeat on, so a held key is one press. Repeats are kept from it.
  window.addEventListener("keydown", function (event) {
    if (event.repeat) {
      event.preventDefault();
      event.stopImmediatePropagation();
    }
  }, true);
  // Sound may start only after the player's first key press, click or touch
  // (webPort.cpp); a page opened by a script may count as touched already.
  function noteGesture() { Module.keyOrClickSeen = true; }
  ["keydown", "mousedown", "touchend"].forEach(function (type) {
    window.addEventListener(type, noteGesture, true);
  });

  function showEnd(text) {
    endedText.textContent = text;
    status.textContent = "";
    ended.hidden = false;
    again.focus();
  }
  again.addEventListener("click", function () { location.reload(); });

  window.Module = {
    canvas: canvas,
    // The game takes its keys from the board alone, not the whole page, so
    // once it has ended the page's button can take them.
    keyboardListeningElement: canvas,

    // Every line the game writes, as it writes it.
    print: function (line) {
      console.log(line);
      ZenkHub.emit("line", line);
      var loaded = /^Loading map maps\/map_(\d\d)\.dat$/.exec(line);
      if (loaded) ZenkHub.emit("level", Number(loaded[1]));
    },
    printErr: function (line) { console.error(line); },

    // The cues play through Web Audio, where a sound starts and stops at
    // once and a cue cut off by the next one is no error; the tune through
    // an audio element, which decodes as it plays.
    noAudioDecoding: true,
    SDL_canPlayWithWebAudio: function (name) { return !/\.ogg$/.test(name); },

    setStatus: function (text) {
      if (!Module.framesShown && ended.hidden) status.textContent = text || "Starting…";
    },
    // Every frame the game shows (port/webPort.cpp calls this).
    onFrameShown: function () {
      if (Module.framesShown === 1) status.textContent = "";
      ZenkHub.emit("frame", Module.gameView);
    },
    onExit: function (code) {
      Module.exitStatus = code;
      if (code === 0) showEnd("You left the game. Thanks for playing!");
      else if (reachedLastLevel) showEnd("All fifteen levels solved: the game is over. Well done!");
      else showEnd("The game stopped (exit status " + code + ").");
      ZenkHub.emit("ended", code);
    },
    onAbort: function (what) { showEnd("The game could not run here: " + what); },
  };
})();
