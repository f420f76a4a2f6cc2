// The line above the board, under the page's title, that says what is
// played (#playing, a heading, so sighted players and screen readers alike
// find it): "Level 1 of 15:
// Pairs", a collection's "Level 2 of 3: Down the hole" (collection-play.js
// describes it), a linked level's own title ("Medium puzzle 8812",
// "Puzzle of the day, 4 January 2027": puzzle-link.js gives it one), or "A
// level from a link". Set from the hub's "level" as each level loads; the
// one writer of the line. Uses ZenkGame (game-module.js), level-names.js
// and ZenkCollection.
"use strict";

(function () {
  var line = document.getElementById("playing");

  function titleOf(gameLevel) {
    if (window.ZenkCollection && ZenkCollection.playing()) return ZenkCollection.describe(gameLevel);
    var linked = ZenkGame.linkedLevel();
    if (linked) return linked.title || "A level from a link";
    return "Level " + gameLevel + " of " + ZenkLevelNames.count + ": " + ZenkLevelNames.of(gameLevel);
  }

  ZenkHub.on("level", function (gameLevel, again) {
    if (!again) line.textContent = titleOf(gameLevel);
  });
})();
