// The page's side of the solver worker (solver-worker.js): one search at a
// time, and a new one, or cancel(), ends the search under way by ending the
// worker (the next request starts a fresh one). A worker still loading the
// solver is kept: it answers only the latest request. A search's progress,
// and a verdict's first solution, go to the functions given with it. Uses
// nothing but the worker; the editor (editor.js), the game page's
// from-here.js, level-link.js, collection-play.js and puzzle-play.js, and
// level-text.js ask it.
"use strict";

function ZenkSolverClient() {
  var worker = null;
  var ready = false;  // the worker has loaded the solver
  var waiting = null;  // {id, resolve, hear} of the request under way
  var nextId = 0;

  function settle(answer) {
    var request = waiting;
    waiting = null;
    if (request) request.resolve(answer);
  }

  function ensureWorker() {
    if (worker) return worker;
    worker = new Worker("solver-worker.js");
    ready = false;
    worker.onmessage = function (event) {
      if (event.data.ready) ready = true;
      else if (!waiting || event.data.id !== waiting.id) return;
      else if (event.data.progress !== undefined) hear("progress", event.data.progress);
      // A verdict's first solution comes as {id, found: the answer so far};
      // a new level's answer has a "found" of its own, true or false.
      else if (typeof event.data.found === "object") hear("found", event.data.found);
      else settle(event.data);
    };
    // A worker that cannot start, or a search that runs out of memory.
    worker.onerror = function (event) {
      event.preventDefault();
      worker.terminate();
      worker = null;
      settle({ error: "the solver stopped: " + (event.message || "unknown error") });
    };
    return worker;
  }

  // Ends the search under way, if any; its promise gives null.
  function cancel() {
    if (!waiting) return;
    if (worker && ready) {
      worker.terminate();
      worker = null;
    }
    settle(null);
  }

  function hear(what, news) {
    if (waiting.hear[what]) waiting.hear[what](news);
  }

  function ask(request, hear) {
    cancel();
    request.id = ++nextId;
    return new Promise(function (resolve) {
      waiting = { id: request.id, resolve: resolve, hear: hear || {} };
      ensureWorker().postMessage(request);
    });
  }

  return {
    // The verdict on a level {cells, col, row}: see solverPort.cpp.
    // hear.progress(positions), if given, hears how the search is going;
    // hear.found(answer) the first solution and each shorter one, before the
    // fewest steps.
    verdict: function (level, hear) {
      return ask({ ask: "verdict", cells: level.cells, col: level.col, row: level.row }, hear);
    },
    // A shortest way to clear a position in play {cells, col, row}: its
    // moves line and its way, each step with its push (solverPort.cpp).
    fromHere: function (position, progress) {
      return ask({ ask: "fromHere", cells: position.cells, col: position.col, row: position.row },
                 { progress: progress });
    },
    // Whether nothing that moves on a level {cells, col, row} can ever reach
    // the board's edge, from its walls alone: {enclosed} at once, no search.
    walledIn: function (level) {
      return ask({ ask: "walledIn", cells: level.cells, col: level.col, row: level.row });
    },
    // Levels as text, read from bytes or written from lines: see level-text.js.
    readLevels: function (bytes) { return ask({ ask: "readLevels", bytes: bytes }); },
    // A new level of the tier made from the seed, both given as text; boards,
    // if given, a smaller cap than the generator's. And the puzzle of the day
    // `date` (YYYY-MM-DD) made here. See solverPort.cpp.
    generate: function (tier, seed, boards) {
      return ask({ ask: "generate", tier: String(tier), seed: String(seed), boards: boards || 0 });
    },
    daily: function (date) { return ask({ ask: "daily", date: String(date) }); },
    writeLevels: function (lines) { return ask({ ask: "writeLevels", lines: lines }); },
    cancel: cancel,
  };
}
