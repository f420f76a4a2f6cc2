// What the solver says of the board in play: whether it can still be
// cleared, and a shortest way to clear it from where the figure stands
// (solver-client.js's fromHere, on a worker of its own, started by the first
// question). It asks whenever the board's cells change within a level (a
// push, a restart, an undo), never about a level's first board, so the
// worker loads only after the first push; a new question ends the one
// before. Every answer is kept, and so is the rest of a way while it is
// played, so a board seen before is known at once. On the hub it says
// "clearable": true or false for the board in play, or null when nothing can
// be said (a new level, or the search gave up). dead-end.js shows the
// warning; hint.js and show-solution.js play the ways (solution, follow);
// step-count.js asks about a level's start only when no other question is
// out (busy). An answer's way is the solver's, step by step with each push
// (solverPort.cpp); a way being played is followed by the steps the game
// tells (game-module.js's "step" and "chosen"). Uses solver-client.js.
"use strict";

var ZenkFromHere = (function () {
  var FLOOR = 7;
  var STEPS = { U: [0, -1], D: [0, 1], L: [-1, 0], R: [1, 0] };
  var solver = null;
  var ways = new Map();  // position → answer {solvable, complete, steps, moves}
  var verdicts = new Map();  // board → true or false, from complete answers
  var asking = null;  // {key, answer: promise} of the question under way
  var shown = null;  // {view, key, board} of the last frame
  var level = 0;
  var firstBoard = true;  // the level's first board is still to be shown
  var restarted = false;  // R since the last frame
  var following = null;  // {moves, way, taken}: what is left of a way being played, and whether
                         // the game has taken its next move since the last frame
  var undid = false;  // Undo or Redo put a board back since the last frame
  var said = null;  // what "clearable" last said

  function cellsOf(view) { return view.cells.join(""); }

  // A position: the cells, the figure's cell, and whether a kind selection
  // is open (the offer as it turns changes nothing).
  function positionKey(view) {
    return cellsOf(view) + "@" + view.col + "," + view.row + (view.choosing ? "?" : "");
  }

  // A board: the cells and the region of floor the figure can walk in, named
  // by its first cell; walking within it changes nothing the solver says.
  function boardKey(view) {
    var start = view.col + view.row * view.columns;
    var seen = {};
    var queue = [start];
    var first = start;
    seen[start] = true;
    while (queue.length) {
      var at = queue.pop();
      first = Math.min(first, at);
      var col = at % view.columns, row = (at - col) / view.columns;
      [[col - 1, row], [col + 1, row], [col, row - 1], [col, row + 1]].forEach(function (cell) {
        var next = cell[0] + cell[1] * view.columns;
        if (cell[0] < 0 || cell[1] < 0 || cell[0] >= view.columns || cell[1] >= view.rows) return;
        if (seen[next] || view.cells[next] !== FLOOR) return;
        seen[next] = true;
        queue.push(next);
      });
    }
    return cellsOf(view) + "#" + first;
  }

  function say(clearable) {
    said = clearable;
    ZenkHub.emit("clearable", clearable);
  }

  // An answer with no way of the solver's (a link's own solution) gives the
  // verdict alone.
  function keep(view, answer) {
    if (!answer.error && answer.way) ways.set(positionKey(view), answer);  // a worker that stopped is asked again
    if (answer.complete && !view.choosing) {
      var board = boardKey(view);
      verdicts.set(board, answer.solvable);
      if (shown && shown.board === board) say(answer.solvable);
    } else if (shown && shown.key === positionKey(view)) {
      say(null);
    }
  }

  // One question to the worker; null when a later one ended it.
  function ask(cells, view) {
    solver = solver || ZenkSolverClient();
    return solver.fromHere({ cells: cells, col: view.col, row: view.row }).then(function (answer) {
      if (answer && answer.error) return { solvable: false, complete: false, steps: 0, moves: "", error: answer.error };
      return answer;
    });
  }

  // In a kind selection the merged cell (the view's, as the game told it)
  // still holds the two gems' kind: the way is the shortest of the four
  // boards the choice can make, led by its kind.
  function askInSelection(view) {
    var merged = view.merged[0] + view.merged[1] * view.columns;
    var best = null, gaveUp = false;
    function tryKind(kind) {
      if (kind === 4) {
        if (best)
          return { solvable: true, complete: true, steps: best.steps, moves: best.kind + best.moves, way: best.way };
        return { solvable: false, complete: !gaveUp, steps: 0, moves: "", way: [] };
      }
      var cells = view.cells.slice();
      cells[merged] = kind;
      var chosen = { cells: cells, columns: view.columns, rows: view.rows, col: view.col, row: view.row };
      return ask(cells.join(""), chosen).then(function (answer) {
        if (!answer) return null;
        if (answer.complete) keep(chosen, answer);
        else gaveUp = true;
        if (answer.solvable && (!best || answer.steps < best.steps))
          best = { kind: kind, steps: answer.steps, moves: answer.moves, way: answer.way };
        return tryKind(kind + 1);
      });
    }
    return tryKind(0);
  }

  // A shortest way to clear the board from the position `view` shows: a
  // promise of {solvable, complete, steps, moves}, or of null when a later
  // question ended this one.
  function solution(view) {
    var key = positionKey(view);
    if (ways.has(key)) {
      var known = ways.get(key);
      if (shown && shown.key === key) say(known.complete ? known.solvable : null);
      return Promise.resolve(known);
    }
    if (asking && asking.key === key) return asking.answer;
    var question = { key: key };
    question.answer = (view.choosing ? askInSelection(view) : ask(cellsOf(view), view)).then(function (answer) {
      if (asking === question) asking = null;
      if (answer) keep(view, answer);
      return answer;
    });
    asking = question;
    return question.answer;
  }

  // A way of `answer` is about to be played from the position shown: each
  // position it reaches is known to be clearable, with the rest of the way
  // from there. Its way holds a step for each letter of its moves.
  function follow(view, answer) { following = { moves: answer.moves, way: answer.way, taken: false }; }

  // The game took a move: the way's next, or something else, which ends the following.
  function took(isNext) {
    if (!following || !following.moves) return;
    if (!isNext(following.moves[0])) {
      following = null;
      return;
    }
    if (STEPS[following.moves[0]] && following.way) following.way = following.way.slice(1);
    following.moves = following.moves.slice(1);
    following.taken = true;
  }
  ZenkHub.on("step", function (outcome, detail) {
    took(function (move) {
      var step = STEPS[move];
      return step && detail.stands && detail.way[0] === step[0] && detail.way[1] === step[1];
    });
  });
  ZenkHub.on("chosen", function (kind) {
    took(function (move) { return move === String(kind); });
  });

  function stepsIn(moves) { return moves.replace(/[0-3]/g, "").length; }

  function followTo(view) {
    if (!following || !following.taken) return;
    following.taken = false;
    var rest = following.moves;
    if (rest) keep(view, { solvable: true, complete: true, steps: stepsIn(rest), moves: rest, way: following.way });
  }

  // After a push, a restart or an undo. A push from a board that cannot be
  // cleared leads to one that cannot either, so a warning stays while the
  // solver is asked; after a restart or an undo nothing is said until it
  // answers.
  function check(view, undid) {
    var board = shown.board;
    if (verdicts.has(board)) {
      say(verdicts.get(board));
      return;
    }
    if (said !== null && (said !== false || undid || restarted)) say(null);
    solution(view);
  }

  ZenkHub.on("level", function (loaded, again) {
    following = null;
    if (again) {
      restarted = true;
      return;
    }
    level = loaded;
    firstBoard = true;
    ways.clear();  // a level's positions are not seen again once it is left
    verdicts.clear();
    if (said !== null) say(null);
  });

  ZenkHub.on("frame", function (view) {
    var key = positionKey(view);
    if (shown && shown.key === key) {
      restarted = false;
      return;
    }
    var cellsChanged = !shown || cellsOf(shown.view) !== cellsOf(view);
    var undone = undid;
    undid = false;
    followTo(view);
    shown = { view: view, key: key, board: view.choosing ? null : boardKey(view) };
    if (!view.choosing && cellsChanged) {
      if (firstBoard) firstBoard = false;
      else check(view, undone);
    }
    restarted = false;
  });

  ["undo", "redo"].forEach(function (event) {
    ZenkHub.on(event, function () {
      following = null;
      undid = true;
    });
  });

  // Whether a question is out: a new one would end it (step-count.js waits).
  function busy() { return asking !== null; }

  return { solution: solution, follow: follow, positionKey: positionKey, busy: busy };
})();
