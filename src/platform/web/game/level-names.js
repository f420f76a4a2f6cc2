// The fifteen levels' names, as the level designer's table has them
// (tools/solver/levels.md). Uses nothing; announce.js names a new level with
// them, title-line.js shows them.
"use strict";

var ZenkLevelNames = (function () {
  var names = [
    "Pairs", "The Pit", "Bridge", "Set in Stone", "Your Choice", "Not Yet", "Stepping Stones",
    "Two Bridges", "Alchemy", "Round the Block", "Stone for Stone", "Passing Place",
    "Homecoming", "The Long Way Home", "Full Circle",
  ];

  // The name of level 1 to 15; and how many levels there are.
  return { of: function (level) { return names[level - 1]; }, count: names.length };
})();
