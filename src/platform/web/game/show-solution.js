// "Show solution" on the game page: plays a shortest way to clear the board
// as it stands (from-here.js) at four steps a second, through the same key
// presses a player makes (game-keys.js), the kind to choose included. Only a
// board that can no longer be cleared (or that the search gave up on) is
// started over first, and the way then found from the level's start. On a
// linked level whose solution is known (level-link.js), the level's start
// plays that solution with no search, and a link that asks for it
// (&show) plays it as soon as the level is shown. Any key, a tap or the
// button again stops it, and play goes on from there. Writes the status line
// through the hub's "status"; uses ZenkGame (game-module.js), from-here.js,
// game-keys.js and level-code.js.
"use strict";

(function () {
  var button = document.getElementById("show-solution");
  var canvas = document.getElementById("canvas");
  var stepMs = 250;
  var playing = null;  // {timer} while a solution is found or plays

  function stop(words) {
    if (!playing) return;
    clearTimeout(playing.timer);
    playing = null;
    button.textContent = "Show solution";
    // The keys go back to the game, even when the button took the focus.
    if (!ZenkGame.ended()) canvas.focus();
    ZenkHub.emit("status", words || "");
  }

  // One move of the way each step: a letter, or the kind to choose, whose
  // presses (Up or Down from the kind on offer, then Return) go together. An
  // arrow must not follow a choice at once: the selection would take it.
  function play(moves) {
    if (!moves || ZenkGame.ended()) return stop();
    ZenkKeys.forMove(moves[0], ZenkGame.view().kind).forEach(ZenkKeys.press);
    playing.timer = setTimeout(function () { play(moves.slice(1)); }, stepMs);
  }

  // The linked level's own solution, when the board is its start.
  function linkedSolution(view) {
    var link = ZenkGame.linkedLevel();
    if (!link || !link.solution || view.choosing) return null;
    if (view.col !== link.col || view.row !== link.row || view.cells.join("") !== link.cells)
      return null;
    return { solvable: true, complete: true, steps: ZenkLevel.stepsOf(link.solution),
             moves: link.solution };
  }

  // R, and the way from the level's start once the game shows it. A kind
  // selection takes no R: its offer is confirmed first.
  function startOver(mine) {
    var view = ZenkGame.view();
    if (view.choosing) ZenkKeys.press("Return");
    ZenkKeys.press("R");
    var shownBy = ZenkGame.frames() + 2;
    (function wait() {
      if (playing !== mine) return;
      if (ZenkGame.frames() < shownBy) playing.timer = setTimeout(wait, 16);
      else solveFromHere(mine, false);
    })();
  }

  function solveFromHere(mine, mayStartOver) {
    var view = ZenkGame.view();
    var known = linkedSolution(view);
    (known ? Promise.resolve(known) : ZenkFromHere.solution(view)).then(function (answer) {
      if (playing !== mine) return;
      if (!answer || answer.error) return stop(answer && answer.error);
      if (!answer.solvable && mayStartOver) return startOver(mine);
      if (!answer.solvable)
        return stop(answer.complete ? "The solver finds no solution here." : "The solver gave up on this level.");
      ZenkHub.emit("status", "The solution, " + answer.steps + " steps: any key or a tap stops it.");
      ZenkFromHere.follow(view, answer);
      play(answer.moves);
    });
  }

  function start() {
    playing = { timer: null };
    button.textContent = "Stop";
    canvas.focus();
    ZenkHub.emit("status", "Finding the solution…");
    solveFromHere(playing, true);
  }

  button.addEventListener("click", function () {
    if (playing) stop();
    else if (ZenkGame.frames() && !ZenkGame.ended()) start();
  });
  // A link's &show: once, when its level is first shown.
  ZenkHub.on("frame", function showAsked() {
    var link = ZenkGame.linkedLevel();
    if (!link || !link.show || playing || !linkedSolution(ZenkGame.view())) return;
    link.show = false;
    start();
  });
  // A key or a tap of the player's own stops it; the page's own presses are
  // not trusted events.
  window.addEventListener("keydown", function (event) {
    if (event.isTrusted && event.target !== button) stop();
  }, true);
  window.addEventListener("pointerdown", function (event) {
    if (event.target !== button) stop();
  }, true);
})();
