// Hint on the game page, in stages, from a shortest way to clear the board
// as it stands (from-here.js). The Hint button or the key H, pressed again
// on the same board, goes one stage on:
//   1. nothing moves: the piece to push next is marked (hint-marks.js), and
//      the status line and the announcement name it, the way to push it and
//      what the push does ("Push the disc at column 6, row 3 to the left: it
//      fills the hole.");
//   2. the walk to that push is shown as a trail, with the push's direction;
//   3. the steps are played, up to and including that push and the kind a
//      merge of gems needs, by the key presses a player makes (game-keys.js).
// In a kind selection of the player's own, the first press names the kind
// the way needs and the second chooses it. At a dead end it moves nothing,
// says so and points to Undo. Any step (the player's, an undo, a restart)
// ends the stages and takes the marks away. Says "hint" on the hub with the
// DOM's name of each key it presses, and "hint-marks" with what to mark.
// The button's data-stage says where it stands, for tests: "asking", "1",
// "2", "playing", or "" when no hint is under way. The push, its piece and
// what it does are the solver's, step by step with the way (from-here.js,
// solverPort.cpp); the words are board-text.js's. Writes the status line
// through the hub's "status"; uses ZenkGame (game-module.js) and
// game-keys.js. Siblings: undo.js, dead-end.js, hint-marks.js.
"use strict";

(function () {
  var T = ZenkBoardText;
  var button = document.getElementById("hint");
  var undoButton = document.getElementById("undo");
  var canvas = document.getElementById("canvas");
  var GAVE_UP = "No hint here: the solver gave up on this board.";
  var DEAD_END = "No hint: this board can no longer be cleared. Undo (Z) takes back the last step.";
  var MOST_FRAMES = 30;  // a step the game has not shown by then is not coming
  var STEPS = { U: [0, -1], D: [0, 1], L: [-1, 0], R: [1, 0] };
  var TOWARDS = { U: "up", D: "down", L: "to the left", R: "to the right" };
  // What a push does, given the piece's kind and the kind to choose after a merge of gems.
  function result(outcome, kind, choice) {
    var done = T.pushSaid(outcome, kind, function () { return "it"; },
                          function () { return "the two " + T.plural(kind); });
    return choice === null ? done + "." : done + ": choose the " + T.cellName(choice) + ".";
  }

  var hinted = null;  // {key, next, stage}: the hint on the position `key`, at stage 1 or 2;
                      // next null when it found no way on
  var asking = null;  // the position a question is out for
  var said = "";      // what the hint last wrote on the status line
  var playing = null; // {key, moves, frames}: stage 3, the moves still to play

  function stage(name) { button.dataset.stage = name; }

  function inPlay() { return ZenkGame.view() && !ZenkGame.ended(); }

  function cellWords(col, row) { return "column " + (col + 1) + ", row " + (row + 1); }

  // The next push of the solver's way from `view`, {moves, way} (its steps,
  // each with its push as the solver played it): the walk to it (the cells
  // the figure steps on), the piece, its cell, the direction and outcome,
  // the kind to choose after a merge of gems, and the moves that play it
  // all. In a kind selection, the kind alone.
  function nextPush(view, answer) {
    var moves = answer.moves;
    if (!STEPS[moves[0]]) return { choice: Number(moves[0]), moves: moves.slice(0, 1) };
    var col = view.col, row = view.row, walk = [];
    for (var i = 0; i < answer.way.length; ++i) {
      var step = answer.way[i];
      if (step.push) {
        var choice = step.push.choice === undefined ? null : step.push.choice;
        return { walk: walk, kind: step.push.kind, col: step.push.col, row: step.push.row,
                 direction: step.move, outcome: step.push.outcome, choice: choice,
                 moves: moves.slice(0, i + (choice === null ? 1 : 2)) };
      }
      col += STEPS[step.move][0];
      row += STEPS[step.move][1];
      walk.push([col, row]);
    }
    return null;
  }

  function words(next, number) {
    if (!next.walk) return "Choose the " + T.cellName(next.choice) + " for the merged gems.";
    var piece = "the " + T.cellName(next.kind);
    if (number === 1) {
      return "Push " + piece + " at " + cellWords(next.col, next.row) + " " + TOWARDS[next.direction] + ": " +
             result(next.outcome, next.kind, next.choice);
    }
    if (!next.walk.length) return "From where you stand, push " + piece + " " + TOWARDS[next.direction] + ".";
    var to = next.walk[next.walk.length - 1];
    var count = next.walk.length === 1 ? "1 step" : next.walk.length + " steps";
    return "Walk " + count + " to " + cellWords(to[0], to[1]) + ", then push " + piece + " " +
           TOWARDS[next.direction] + ".";
  }

  function tell(sentence) {
    said = sentence;
    ZenkHub.emit("status", sentence);
    ZenkHub.emit("say", sentence);
  }

  function show(number) {
    var next = hinted.next;
    hinted.stage = number;
    stage(String(number));
    tell(words(next, number));
    if (!next.walk) return ZenkHub.emit("hint-marks", null);
    ZenkHub.emit("hint-marks", {
      ring: [next.col, next.row],
      trail: number === 2 ? next.walk : null,
      push: number === 2 ? STEPS[next.direction] : null,
    });
  }

  // Ends the stages; the words on the status line go with them.
  function forget() {
    if (hinted && hinted.next) ZenkHub.emit("hint-marks", null);
    hinted = null;
    stage("");
    undoButton.classList.remove("offered");
    if (said) ZenkHub.emit("status-gone", said);
    said = "";
  }

  function play(next) {
    var view = ZenkGame.view();
    forget();
    playing = { moves: next.moves.split(""), key: null, frames: 0 };
    stage("playing");
    pressNext(view);
  }

  function stopPlaying() {
    playing = null;
    stage("");
  }

  // One move of the hint's way, once the game shows the move before done.
  function pressNext(view) {
    var move = playing.moves.shift();
    if (move === undefined) return stopPlaying();
    playing.key = ZenkFromHere.positionKey(view);
    playing.frames = ZenkGame.frames() + MOST_FRAMES;
    ZenkKeys.forMove(move, view.kind).forEach(function (name) {
      ZenkHub.emit("hint", ZenkKeys.press(name));
    });
  }

  function ask(view) {
    var key = ZenkFromHere.positionKey(view);
    asking = key;
    stage("asking");
    ZenkFromHere.solution(view).then(function (answer) {
      if (asking !== key) return;
      asking = null;
      stage("");
      if (!answer || !inPlay() || ZenkFromHere.positionKey(ZenkGame.view()) !== key) return;
      if (!answer.solvable) {
        hinted = { key: key, next: null, stage: 0 };
        if (answer.complete) {
          tell(DEAD_END);
          undoButton.classList.add("offered");
        } else {
          tell(GAVE_UP);
        }
        return;
      }
      var next = nextPush(view, answer);
      if (!next) return;
      ZenkFromHere.follow(view, answer);
      hinted = { key: key, next: next, stage: 0 };
      show(1);
    });
  }

  function hint() {
    if (!inPlay() || playing) return;
    var view = ZenkGame.view();
    var key = ZenkFromHere.positionKey(view);
    if (asking === key) return;
    if (!hinted || hinted.key !== key || !hinted.next) {
      forget();
      ask(view);
    } else if (hinted.stage === 1 && hinted.next.walk) {
      show(2);
    } else {
      play(hinted.next);
    }
  }

  ZenkHub.on("frame", function (view) {
    var key = ZenkFromHere.positionKey(view);
    if (playing) {
      if (key !== playing.key) pressNext(view);
      else if (ZenkGame.frames() >= playing.frames) stopPlaying();  // the game did not take it
      return;
    }
    if (hinted && key !== hinted.key) forget();
  });

  window.addEventListener("keydown", function (event) {
    if (event.target !== canvas || (event.key !== "h" && event.key !== "H")) return;
    event.preventDefault();
    event.stopPropagation();
    hint();
  }, true);
  button.addEventListener("click", function () {
    hint();
    canvas.focus();
  });
})();
