// Keeps the site for playing with no network: registers the service worker
// (sw.js) once the page has loaded, so it never holds up the first paint.
// Siblings: layout.js sizes the board, zenk-page.js hands the game its
// canvas, touch.js turns touches into keys.
"use strict";

if ("serviceWorker" in navigator) {
  window.addEventListener("load", function () {
    navigator.serviceWorker.register("sw.js").catch(function (error) {
      console.warn("ZENK cannot keep an offline copy here: " + error);
    });
  });
}
