// "Show solution" on the game page: starts the level over and plays the
// solver's shortest solution (solver-client.js) at four steps a second,
// through the same key presses a player makes, the kind to choose included
// (Up or Down from the kind on offer, then Return). Any key, a tap or the
// button again stops it, and play goes on from there. The level is the one
// the game last loaded (hub.js's "level"), or the level link's
// (level-link.js); its start cell comes from the solver's level table.
// Loaded after zenk-page.js, before zenk.js.
"use strict";

(function () {
  var button = document.getElementById("show-solution");
  var canvas = document.getElementById("canvas");
  var status = document.getElementById("status");
  var solver = ZenkSolverClient();
  var stepMs = 250;
  var level = 0;  // the level the game last loaded
  var playing = null;  // {timer} while a solution plays

  ZenkHub.on("level", function (loaded) { level = loaded; });

  // The DOM's key codes, which Emscripten's SDL reads.
  var keys = {
    U: ["ArrowUp", 38], D: ["ArrowDown", 40], L: ["ArrowLeft", 37], R: ["ArrowRight", 39],
    Return: ["Enter", 13], Restart: ["r", 82],
  };

  // One press as the game's canvas takes it from the keyboard: down and up
  // together, so that no other event comes between them.
  function press(name) {
    ["keydown", "keyup"].forEach(function (type) {
      var event = new KeyboardEvent(type, { key: keys[name][0], bubbles: true, cancelable: true });
      Object.defineProperty(event, "keyCode", { value: keys[name][1] });
      Object.defineProperty(event, "which", { value: keys[name][1] });
      canvas.dispatchEvent(event);
    });
  }

  // The presses for the moves line: a letter per step, and after a merge of
  // two gems the kind to choose, which the page turns into Up or Down from
  // the kind on offer (noted each frame by webPort.cpp) and Return.
  function presses(moves) {
    var list = [{ key: "Restart" }];
    moves.split("").forEach(function (move) {
      if (keys[move]) list.push({ key: move });
      else list.push({ choose: Number(move) });
    });
    return list;
  }

  // Up or Down, the shorter way round, from the kind on offer; then Return.
  function chooseKind(kind, queue) {
    var up = (kind - Module.gameView.kind + 4) % 4;
    var turns = up <= 2 ? up : 4 - up;
    var turn = { key: up <= 2 ? "U" : "D" };
    for (var i = 0; i < turns; ++i) queue.unshift(turn);
    queue.splice(turns, 0, { key: "Return" });
  }

  function stop(words) {
    if (!playing) return;
    clearTimeout(playing.timer);
    playing = null;
    solver.cancel();
    button.textContent = "Show solution";
    // The keys go back to the game, even when the button took the focus.
    if (Module.exitStatus === undefined) canvas.focus();
    status.textContent = words || "";
  }

  function play(queue) {
    var next = queue.shift();
    if (!next || Module.exitStatus !== undefined) return stop();
    if (next.choose !== undefined) chooseKind(next.choose, queue);
    else press(next.key);
    playing.timer = setTimeout(function () { play(queue); }, next.choose !== undefined ? 0 : stepMs);
  }

  // The level as the game loaded it, or null when its file cannot be read.
  function levelInPlay() {
    if (Module.linkedLevel) return Promise.resolve(Module.linkedLevel);
    var cells;
    try {
      var file = "maps/map_" + (level < 10 ? "0" : "") + level + ".dat";
      cells = ZenkLevel.parseMapText(Module.FS.readFile(file, { encoding: "utf8" })).cells;
    } catch (error) {
      return Promise.resolve(null);
    }
    if (!cells) return Promise.resolve(null);
    return solver.levelStart(level).then(function (start) {
      return start && { cells: cells, col: start.col, row: start.row };
    });
  }

  function start() {
    playing = { timer: null };
    button.textContent = "Stop";
    canvas.focus();
    status.textContent = "Finding the solution…";
    var mine = playing;
    levelInPlay().then(function (shown) {
      return shown && solver.verdict(shown);
    }).then(function (answer) {
      if (playing !== mine) return;
      if (!answer || !answer.solvable)
        return stop(answer && answer.error || "The solver finds no solution here.");
      status.textContent = "The solution, " + answer.steps + " steps: any key or a tap stops it.";
      play(presses(answer.moves));
    });
  }

  button.addEventListener("click", function () {
    if (playing) stop();
    else if (Module.framesShown && Module.exitStatus === undefined) start();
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
