// Steps against the fewest: the arrow presses the game acted on in this
// attempt at the level (the game's "step", as game-module.js says it: each
// one that stands, a walk or a push, counts; one that starts the level over,
// R, a collision or a step into a hole, starts the count again), shown
// beside the board with the fewest a solution needs from the level's start
// (from-here.js, asked once the level's first board has been shown a
// moment). Undo and Redo bring back the count that went with the board they
// put back (port/webUndo.cpp keeps it, ZenkGame.keepStepCount, and tells it
// with "undo" and "redo"). A level solved is said on the status line
// ("Solved in 16 steps. The fewest is 14.", through the hub's "status") and
// its best count kept in the browser, the fifteen by number, a linked level
// by its link (its own, "daily=2027-01-04" or "puzzle=easy-8812", else its
// level link: level-code.js). A linked level whose fewest steps are known
// (a puzzle's, proved by the generator) shows them from the start. Uses
// board-reader.js's "board" and ZenkGame (game-module.js). Siblings:
// undo.js, hint.js.
"use strict";

(function () {
  var shown = document.getElementById("step-count");
  var ASK_AFTER_MS = 1000;  // the level's first moments are the game's
  var STORE = "zenk-best-steps";

  var count = 0;
  var level = 0;
  var fewest = null;       // from the level's start, once the solver has said; "—" when it cannot
  var start = null;        // the level's first board, while its fewest is to be asked
  var askedOnce = false;   // the level's fewest has been asked for
  var asking = false;

  function levelName() {
    var linked = ZenkGame.linkedLevel();
    return linked ? linked.link || ZenkLevel.linkOf(linked) : String(level);
  }

  function bests() {
    try {
      return JSON.parse(localStorage.getItem(STORE)) || {};
    } catch (error) {
      return {};  // no storage here, or a damaged entry: nothing kept
    }
  }

  function keepBest(steps) {
    var all = bests();
    if (all[levelName()] !== undefined && all[levelName()] <= steps) return;
    all[levelName()] = steps;
    try {
      localStorage.setItem(STORE, JSON.stringify(all));
    } catch (error) {
      // Kept for this visit only.
    }
  }

  function show() {
    ZenkGame.keepStepCount(count);
    var best = bests()[levelName()];
    shown.textContent = "Steps: " + count + " · Fewest: " + (fewest === null ? "…" : fewest) +
                        (best === undefined ? "" : " · Best: " + best);
  }

  // Never in the way of another question: the dead-end warning's, Hint's.
  function askFewest() {
    if (!start || asking || fewest !== null || ZenkFromHere.busy()) return;
    asking = true;
    var asked = start;
    ZenkFromHere.solution(asked).then(function (answer) {
      asking = false;
      if (asked !== start) return;
      // A later question ended this one: asked again once the solver has
      // answered it ("clearable").
      if (!answer) return;
      start = null;
      fewest = answer.solvable && answer.complete ? answer.steps : "—";
      show();
    });
  }

  function solved() {
    keepBest(count);
    ZenkHub.emit("status", "Solved in " + count + (count === 1 ? " step." : " steps.") +
                           (typeof fewest === "number" ? " The fewest is " + fewest + "." : ""));
  }

  ZenkHub.on("level", function (number) {
    if (number === level) return;
    if (level) solved();
    level = number;
    count = 0;
    var linked = ZenkGame.linkedLevel();
    fewest = linked && linked.fewest !== undefined ? linked.fewest : null;
    start = null;
    askedOnce = false;
    show();
  });
  ZenkHub.on("board", function (board) {
    if (askedOnce || board.choosing) return;
    askedOnce = true;
    start = board;
    setTimeout(askFewest, ASK_AFTER_MS);
  });
  ZenkHub.on("clearable", askFewest);
  ZenkHub.on("step", function (outcome, detail) {
    if (detail.stands) count += 1;
    else if (detail.startsOver) count = 0;
    else return;
    show();
  });
  ["undo", "redo"].forEach(function (event) {
    ZenkHub.on(event, function (steps) {
      count = steps || 0;
      show();
    });
  });
  ZenkHub.on("ended", function (code) {
    if (code === 1 && (ZenkGame.linkedLevel() || level === 15)) solved();
  });
})();
