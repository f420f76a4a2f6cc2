// What a linked level offers once it is solved (a level link's, a puzzle's,
// a puzzle of the day's: ZenkGame.linkedLevel()): the page says "Solved"
// and offers Edit, which opens it in the level editor (where Save to My
// levels keeps it), Share, which copies its link, and the fifteen levels.
// The link shared is the level's own (a puzzle's "puzzle=easy-8812"), else
// its level link with its solution. Hears the hub's "ended" (zenk-page.js);
// uses ZenkGame (game-module.js), level-code.js and clipboard.js.
"use strict";

(function () {
  var edit = document.getElementById("link-edit");
  var share = document.getElementById("link-share");
  var shown = document.getElementById("link-shown");
  var url = location.href.split("#")[0];

  function linkOf(level) { return ZenkLevel.linkOf(level, level.solution); }

  share.addEventListener("click", function () {
    var level = ZenkGame.linkedLevel();
    shown.value = url + "#" + (level.link || linkOf(level));
    shown.hidden = false;
    shown.select();
    ZenkClipboard.copy(shown.value).then(function (copied) {
      share.textContent = copied ? "Link copied" : "Share";
    });
  });

  // The page has said the game ended; a linked level solved ends it too.
  ZenkHub.on("ended", function (code) {
    var level = ZenkGame.linkedLevel();
    if (!level || code !== 1) return;
    edit.href = "editor.html#" + linkOf(level);
    document.getElementById("ended-text").textContent = "Solved";
    document.getElementById("link-actions").hidden = false;
  });
})();
