// Keeps the site for playing with no network: registers the service worker
// (sw.js) once the game shows its first frame, so that copying the site
// never competes with the page's paint or the game's start. Should the game
// not start, it registers ten seconds after the page has loaded. Hears of the
// frame through hub.js; no part uses it. Siblings: layout.js sizes the
// board, game-module.js hands the game its canvas, touch.js turns touches
// into keys.
"use strict";

(function () {
  if (!("serviceWorker" in navigator)) return;
  function register() {
    if (register.done) return;
    register.done = true;
    navigator.serviceWorker.register("sw.js").catch(function (error) {
      console.warn("ZENK cannot keep an offline copy here: " + error);
    });
  }
  ZenkHub.on("frame", register);
  // The parts may start after the page has loaded (after-paint.js).
  function soon() { setTimeout(register, 10000); }
  if (document.readyState === "complete") soon();
  else window.addEventListener("load", soon);
})();
