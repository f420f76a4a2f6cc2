// The page's maker of new levels: the generator in the solver's worker
// (solver-client.js's generate and daily, a worker of its own, so that the
// dead-end warning's and Hint's questions never end a level being made), and
// the levels made ahead: a new puzzle of a tier, made while the player
// plays, kept in the tab's session storage until its link is played (a link
// followed starts the page again). puzzle-link.js plays what it makes,
// new-puzzle.js asks for new ones. Uses solver-client.js.
"use strict";

var ZenkPuzzleMaker = (function () {
  var STORE = "zenk-puzzles-ahead";  // {tier: the worker's answer for the level made ahead}
  var seedsBelow = 100000;  // a new puzzle's seed: a number short enough to read out
  var triesEach = 8;  // seeds a new puzzle tries, in turn, before it gives up
  var solver = null;
  var log = [];  // {tier, seed, made} of every level the worker made for this page, in turn
  var making = {};  // tier: the promise of a new puzzle's seed, while it is made

  function kept() {
    try {
      return JSON.parse(sessionStorage.getItem(STORE)) || {};
    } catch (error) {
      return {};  // no storage here, or a damaged entry: nothing made ahead
    }
  }

  function keep(all) {
    try {
      sessionStorage.setItem(STORE, JSON.stringify(all));
    } catch (error) {
      // Not kept: the link makes its level again.
    }
  }

  // The worker's answer to `request` (a function of the client), noted in
  // the log when it made a level.
  function ask(request) {
    solver = solver || ZenkSolverClient();
    return request(solver).then(function (answer) {
      if (answer && answer.made !== undefined) log.push({ tier: answer.tier, seed: answer.seed, made: answer.made });
      return answer;
    });
  }

  // The level of the tier and seed (as a link gives them, text): the one
  // made ahead when it is that one, else the worker's. A promise of the
  // worker's answer (solverPort.cpp's zenkGenerate), or null when a later
  // question ended it.
  function make(tier, seed) {
    var all = kept();
    var ahead = all[tier];
    if (ahead && String(ahead.seed) === seed) {
      delete all[tier];
      keep(all);
      return Promise.resolve(ahead);
    }
    return ask(function (client) { return client.generate(tier, seed); });
  }

  // A new puzzle of the tier, made and kept ahead: a promise of its seed, or
  // null when no seed tried made one or a later question ended the making.
  function makeNew(tier) {
    var ahead = kept()[tier];
    if (ahead) return Promise.resolve(ahead.seed);
    if (making[tier]) return making[tier];
    var first = crypto.getRandomValues(new Uint32Array(1))[0] % seedsBelow;
    function tryFrom(seed, left) {
      return ask(function (client) { return client.generate(tier, seed); }).then(function (answer) {
        if (!answer || answer.error) return null;
        if (!answer.found) return left > 1 ? tryFrom(seed + 1, left - 1) : null;
        var all = kept();
        all[tier] = answer;
        keep(all);
        return answer.seed;
      });
    }
    making[tier] = tryFrom(first, triesEach).then(function (seed) {
      delete making[tier];
      return seed;
    });
    return making[tier];
  }

  return {
    make: make,
    // The puzzle of the day `date` (text) made here: solverPort.cpp's zenkDaily.
    daily: function (date) { return ask(function (client) { return client.daily(date); }); },
    makeNew: makeNew,
    // Whether a new puzzle of the tier is made and kept, waiting.
    hasAhead: function (tier) { return Boolean(kept()[tier]); },
    // The levels the worker made for this page, in turn: {tier, seed, made},
    // made the worker's own count of the levels it has made.
    made: function () { return log.slice(); },
  };
})();
