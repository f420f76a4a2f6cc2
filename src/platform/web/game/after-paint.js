// Starts the game page's parts once the browser has painted the page: the
// build joins them into one file (tools/web/write-page.js) and puts this
// script in the page in their place, with the file's name in its
// data-parts. A phone on a slow network then fetches nothing but the page
// before its first paint; the parts still start in the page's order, the
// hub first, as the joined file holds them. Siblings: layout.js sizes the
// board before the paint, game-loader.js fetches the game after it.
"use strict";

(function () {
  var parts = document.currentScript.dataset.parts;
  var started = false;

  function start() {
    if (started) return;
    started = true;
    var script = document.createElement("script");
    script.src = parts;
    document.body.appendChild(script);
  }

  if (window.PerformanceObserver &&
      (PerformanceObserver.supportedEntryTypes || []).indexOf("paint") >= 0) {
    new PerformanceObserver(function (list, observer) {
      if (!list.getEntriesByName("first-contentful-paint").length) return;
      observer.disconnect();
      start();
    }).observe({ type: "paint", buffered: true });
  }
  // Without paint timing, or should it never be reported: after the first
  // frame, which comes once the page is parsed.
  requestAnimationFrame(function () { setTimeout(start, 500); });
})();
