// Loads the game once the page is painted, in steps short enough that the
// page answers the player all the while. A worker (load-worker.js) fetches
// the game's data and fetches and compiles its code, off the page's thread;
// then zenk.js comes, and Emscripten's hooks, which game-module.js (the face
// of the game, which makes Module and sets the hooks) has been handed the
// worker's work, take the compiled module and the data from there.
// Instantiating, the runtime's start and the game's main each get a task of
// their own, and the game (webPort.cpp) yields between the steps of its own
// start-up. Should the worker fail, zenk.js fetches and compiles everything
// itself. Uses game-module.js (ZenkGame.load); used by no other part.
"use strict";

(function () {
  function startGame() {
    if (startGame.done) return;
    startGame.done = true;
    var game = document.createElement("script");
    game.src = "zenk.js";
    function run(loaded) {
      if (loaded && loaded.module && loaded.data) ZenkGame.load(loaded);
      else if (loaded) console.warn("ZENK loads its code on the page instead: " + loaded.error);
      document.body.appendChild(game);
    }
    var worker;
    try {
      worker = new Worker("load-worker.js");
    } catch (error) {
      run(null);
      return;
    }
    worker.onmessage = function (event) { run(event.data); };
    worker.onerror = function (event) {
      event.preventDefault();
      run({ error: event.message || "the loader stopped" });
    };
  }

  // The game's code and data are fetched only once the browser reports the
  // page's first contentful paint, the help text, which is also its largest:
  // so that paint waits for the page alone, whatever the network and CPU.
  var paintReported = window.PerformanceObserver &&
    (PerformanceObserver.supportedEntryTypes || []).indexOf("paint") >= 0;
  if (paintReported) {
    new PerformanceObserver(function (list, observer) {
      if (!list.getEntriesByName("first-contentful-paint").length) return;
      observer.disconnect();
      setTimeout(startGame, 0);
    }).observe({ type: "paint", buffered: true });
  }
  // Without paint timing, or should it never come: after the next frame.
  requestAnimationFrame(function () { setTimeout(startGame, paintReported ? 1000 : 0); });
})();
