// A level link on the game page (index.html#level=..., level-code.js reads
// it): the game plays that one level, in the last level's place (webPort.cpp
// writes it there), once the solver worker (solver-client.js) has found it
// enclosed. Solving it ends the game, and the page offers Edit, Share and
// the fifteen levels (link-actions.js). A bad link is named, and the fifteen
// levels play. The first solution the solver finds, or the link's own if it
// is shorter, is the level's solution for Show solution (show-solution.js)
// and Edit; the search for fewer steps is left to the editor. Uses
// level-code.js, solver-client.js and ZenkGame (game-module.js), which holds
// the game's start back and hands it the level; says "Checking the level…"
// through the hub's "status".
"use strict";

// A link pasted into the open tab, or followed within the page: the page
// starts again from it, as a new tab would (a level, levels, a puzzle, or
// none).
window.addEventListener("hashchange", function () { location.reload(); });

(function () {
  var link = ZenkLevel.parseLink(location.hash);
  if (!link) return;
  var message = document.getElementById("link-message");

  function refuse(reason) {
    message.textContent = "This level link cannot be played: " + reason +
      ". Here are the fifteen levels.";
    message.hidden = false;
  }
  if (link.error || !ZenkLevel.startOnFloor(link)) {
    refuse(link.error || "the start " + link.col + "," + link.row + " is not on floor");
    return;
  }

  // The game starts once the solver has had its say: the run waits on it.
  // A solution proves the level enclosed, so the first one is enough.
  ZenkGame.holdStart("level link", function (release) {
    ZenkHub.emit("status", "Checking the level…");
    var solver = ZenkSolverClient();
    var decided = false;
    function decide(answer) {
      if (decided || !answer) return;
      decided = true;
      if (answer.verdict === "not enclosed") refuse("the level is not enclosed");
      else ZenkGame.playLevel(link);
      if (answer.moves && (!link.solution || answer.steps < ZenkLevel.stepsOf(link.solution)))
        link.solution = answer.moves;
      release();
    }
    solver.verdict(link, {
      found: function (answer) {
        decide(answer);
        solver.cancel();
      },
    }).then(decide);
  });
})();
