// A puzzle's link on the game page: index.html#puzzle=TIER-SEED plays the
// level the generator makes of that tier and seed (puzzle-maker.js), and
// #daily=YYYY-MM-DD the puzzle of that day, from the list the site ships
// (daily-list.js) or, for a day outside it, made here from the date as the
// list's were; #daily alone is today's (by UTC), and the address bar then
// names the day. Each plays in the last level's place as a level link does
// (webPort.cpp writes it there), with its title ("Medium puzzle 8812",
// "Puzzle of the day, 4 January 2027"), its fewest steps (proved by the
// generator) and a shortest solution; its link and best steps are its own
// (link-actions.js, step-count.js). A bad link, or a seed that made no
// level within the generator's cap, is named in one sentence on the status
// line, and the fifteen levels play; the cap's sentence offers the next
// seed. Uses daily-list.js, puzzle-maker.js and ZenkGame (game-module.js),
// which holds the game's start back and hands it the level; writes the
// status line through the hub.
"use strict";

var ZenkPuzzleLink = (function () {
  var playing = null;  // the tier of the puzzle in play, once it plays (not a day's)
  var fifteen = "; here are the fifteen levels.";
  var match = /^#(puzzle|daily)(?:=(.*))?$/.exec(location.hash);
  if (!match) return { tier: function () { return null; } };

  function seedLink(tier, seed) { return "puzzle=" + tier + "-" + seed; }

  // {level} to play, or {refusal: the sentence}, from the worker's answer.
  function puzzleOf(tier, seed) {
    return ZenkPuzzleMaker.make(tier, seed).then(function (answer) {
      if (!answer) return { refusal: "The puzzle was not made" + fifteen };
      if (answer.error) return { refusal: "This puzzle link cannot be played: " + answer.error + fifteen };
      if (!answer.found) {
        var next = (answer.seed + 1) % 4294967296;
        var offer = document.getElementById("next-seed");
        offer.textContent = "Try " + answer.title + " puzzle " + next;
        offer.href = "#" + seedLink(answer.tier, next);
        offer.hidden = false;
        return { refusal: "No " + answer.tier + " puzzle came of seed " + answer.seed + " within " +
                          answer.boards + " boards, the generator's cap: seed " + next + " may make one" + fifteen };
      }
      playing = answer.tier;
      return { level: levelOf(answer, answer.title + " puzzle " + answer.seed, seedLink(answer.tier, answer.seed)) };
    });
  }

  function levelOf(made, title, link) {
    return { cells: made.cells, col: made.col, row: made.row, solution: made.moves, fewest: made.steps,
             rating: made.rating, title: title, link: link };
  }

  // The day from the list, or made here for a day outside it.
  function dayOf(date) {
    var title = "Puzzle of the day, ";
    var cannot = "This puzzle of the day cannot be played: ";
    return ZenkDailyList.list().then(function (list) {
      if (list.error) return { refusal: cannot + "the list of days could not be read (" + list.error + ")" + fifteen };
      var day = list.days[date];
      if (day) return { level: levelOf(day, title + ZenkDailyList.inWords(date), "daily=" + date) };
      return ZenkPuzzleMaker.daily(date).then(function (answer) {
        if (!answer) return { refusal: "The puzzle of the day was not made" + fifteen };
        if (answer.error) return { refusal: cannot + answer.error + fifteen };
        if (!answer.found)
          return { refusal: "No puzzle of the day came of " + ZenkDailyList.inWords(date) + "'s seeds" + fifteen };
        return { level: levelOf(answer, title + ZenkDailyList.inWords(date), "daily=" + date),
                 note: "Made on this device: " + (date > list.last ? "past" : "before") + " the shipped list." };
      });
    });
  }

  // What the link names: TIER-SEED, or the date (today's when none is given).
  var daily = match[1] === "daily";
  var named = daily && match[2] === undefined ? ZenkDailyList.today() : match[2] || "";
  if (daily && match[2] === undefined) history.replaceState(null, "", "#daily=" + named);
  var dash = named.indexOf("-");

  ZenkGame.holdStart("puzzle link", function (release) {
    ZenkHub.emit("status", daily ? "Finding the puzzle of the day…" : "Making the puzzle…");
    var found = daily ? dayOf(named)
                      : puzzleOf(dash < 0 ? named : named.slice(0, dash), dash < 0 ? "" : named.slice(dash + 1));
    found.then(function (played) {
      if (played.level) ZenkGame.playLevel(played.level);
      ZenkHub.emit("status-from-start", played.refusal || played.note || "");
      release();
    });
  });

  // The tier of the puzzle in play (new-puzzle.js makes the next one
  // ahead), or null: a day's, a level's, or none yet.
  return { tier: function () { return playing; } };
})();
