// A level link on the game page (index.html#level=..., level-code.js reads
// it): the game plays that one level, in the last level's place (webPort.cpp
// writes it there), once the solver worker (solver-client.js) has found it
// enclosed. Solving it ends the game, and the page says "Solved" and offers
// Edit, Share and the fifteen levels. A bad link is named, and the fifteen
// levels play. Loaded after zenk-page.js, before zenk.js.
"use strict";

// A link pasted into the open tab: the page starts again from it, as a new
// tab would (a level, levels, or none).
window.addEventListener("hashchange", function () { location.reload(); });

(function () {
  var link = ZenkLevel.parseLink(location.hash);
  if (!link) return;
  var message = document.getElementById("link-message");
  var status = document.getElementById("status");

  function refuse(reason) {
    message.textContent = "This level link cannot be played: " + reason +
      ". Here are the fifteen levels.";
    message.hidden = false;
  }
  if (link.error || !ZenkLevel.startOnFloor(link)) {
    refuse(link.error || "the start " + link.col + "," + link.row + " is not on floor");
    return;
  }

  var url = location.href.split("#")[0];
  var code = ZenkLevel.linkOf(link);
  document.getElementById("link-edit").href = "editor.html#" + code;
  var share = document.getElementById("link-share");
  var shown = document.getElementById("link-shown");
  share.addEventListener("click", function () {
    shown.value = url + "#" + code;
    shown.hidden = false;
    shown.select();
    ZenkLevel.copyLink(shown.value).then(function (copied) {
      share.textContent = copied ? "Link copied" : "Share";
    });
  });

  // The game starts once the solver has had its say: the run waits on it.
  Module.preRun = (Module.preRun || []).concat(function () {
    Module.addRunDependency("level link");
    status.textContent = "Checking the level…";
    ZenkSolverClient().verdict(link).then(function (answer) {
      if (answer && answer.verdict === "not enclosed") refuse("the level is not enclosed");
      else Module.linkedLevel = link;
      Module.removeRunDependency("level link");
    });
  });

  // The page has said the game ended; a linked level solved ends it too.
  ZenkHub.on("ended", function (code) {
    if (!Module.linkedLevel || code !== 1) return;
    document.getElementById("ended-text").textContent = "Solved";
    document.getElementById("link-actions").hidden = false;
  });
})();
