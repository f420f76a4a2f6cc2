// "New puzzle" on the game page: a button for each tier (Easy, Medium,
// Hard) plays a new level of it, made by the generator and proved
// solvable, by its link (#puzzle=TIER-SEED, which puzzle-link.js plays): the
// link goes into the address bar, so that it can be shared, and the page
// starts again from it. While a puzzle plays, the next one of its tier is
// made ahead (puzzle-maker.js), so the button answers at once; the first
// press of a tier says it is making one on the status line, through the
// hub. The "Puzzle of the day" link beside them is #daily, today's.
// Uses puzzle-maker.js, puzzle-link.js and the hub's "board".
"use strict";

(function () {
  var buttons = document.querySelectorAll("#new-puzzle button");
  var wanted = null;  // the tier last asked for
  var aheadAsked = false;

  function play(tier) {
    var words = "Making a new " + tier + " puzzle…";
    wanted = tier;
    if (!ZenkPuzzleMaker.hasAhead(tier)) ZenkHub.emit("status", words);
    ZenkPuzzleMaker.makeNew(tier).then(function (seed) {
      ZenkHub.emit("status-gone", words);
      if (wanted !== tier) return;  // another tier was asked for since
      if (seed === null) ZenkHub.emit("status", "No new " + tier + " puzzle came of the seeds tried: try again.");
      else location.hash = "puzzle=" + tier + "-" + seed;
    });
  }
  Array.prototype.forEach.call(buttons, function (button) {
    button.addEventListener("click", function () { play(button.dataset.tier); });
  });

  // The next puzzle of the tier in play, made while the player plays: asked
  // for once the puzzle's first board is shown.
  ZenkHub.on("board", function () {
    var tier = ZenkPuzzleLink.tier();
    if (!tier || aheadAsked) return;
    aheadAsked = true;
    ZenkPuzzleMaker.makeNew(tier);
  });
})();
