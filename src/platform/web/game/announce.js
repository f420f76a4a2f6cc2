// What happened, in one short sentence after each press, for screen
// readers: a polite live region (a log, so a sentence said twice is heard
// twice) that board-reader.js's "step", "offer" and "chosen" feed, with a
// new level, the end of the game, Undo, Redo, Hint and the dead-end warning from
// the hub too, and whatever another part asks it to "say" (look-around.js).
// Plain walking says nothing. Siblings: board-grid.js shows the board as text,
// board-text.js has the words.
"use strict";

(function () {
  var T = ZenkBoardText;
  var kept = 100;  // sentences kept in the log; a reader hears each once, as it comes
  var log = document.createElement("div");
  log.id = "announcements";
  log.className = "visually-hidden";
  log.setAttribute("role", "log");
  log.setAttribute("aria-live", "polite");
  log.setAttribute("aria-label", "What happened");
  document.getElementById("board").append(log);

  function say(sentence) {
    var line = document.createElement("p");
    line.textContent = sentence;
    log.append(line);
    while (log.childElementCount > kept) log.firstElementChild.remove();
  }

  var howToChoose = "Up and Down change it, Return confirms.";
  function offered(kind) { return "On offer: " + T.cellName(kind) + ". " + howToChoose; }

  // By outcome: the sentence, given the pushed piece's kind.
  var sentences = {
    slide: function (kind) { return T.capital(T.cellName(kind)) + " slides."; },
    sink: function (kind) { return T.capital(T.cellName(kind)) + " sinks into the hole."; },
    fill: function (kind) { return T.capital(T.cellName(kind)) + " fills the hole."; },
    "merge-wall": function (kind) { return "Two " + T.plural(kind) + " merge into a wall."; },
    "merge-away": function (kind) { return "Two " + T.plural(kind) + " merge and vanish."; },
    "merge-choice": function (kind, offer) { return "Two gems merge: choose a kind. " + offered(offer); },
    blocked: function () { return "Blocked."; },
    wall: function () { return "Wall."; },
    collide: function () { return "Collision: the level starts over."; },
    hole: function () { return "Into a hole: the level starts over."; },
    restart: function () { return "The level starts over."; },
  };

  // A collection of levels in play (collection-play.js) names its own.
  function playingCollection() { return window.ZenkCollection && ZenkCollection.playing(); }

  var level = 0;
  var newLevel = null;        // a level loaded whose first board is still to come
  var deadEnd = false;

  ZenkHub.on("step", function (outcome, detail) {
    if (sentences[outcome]) say(sentences[outcome](detail.kind, detail.offer));
  });
  ZenkHub.on("offer", function (kind) { say(offered(kind)); });
  ZenkHub.on("chosen", function (kind) { say("Chosen: " + T.cellName(kind) + "."); });

  ZenkHub.on("level", function (number) {
    if (number === level) return;  // the same level again: the step said why
    if (level) say((playingCollection() ? ZenkCollection.describe(level) : "Level " + level) + " solved.");
    level = number;
    newLevel = number;
  });
  // The pieces are counted on the level's first board.
  ZenkHub.on("board", function (board) {
    if (newLevel === null) return;
    var pieces = board.cells.filter(T.isPiece).length;
    var count = pieces + (pieces === 1 ? " piece." : " pieces.");
    if (playingCollection()) say(ZenkCollection.describe(newLevel) + ". " + count);
    else say(Module.linkedLevel ? "The level from the link. " + count
                                : "Level " + newLevel + ": " + ZenkLevelNames.of(newLevel) + ". " + count);
    newLevel = null;
  });

  ZenkHub.on("ended", function (code) {
    if (code === 0) say("You left the game.");
    else if (playingCollection()) say(ZenkCollection.endSentence());
    else if (Module.linkedLevel) say("Solved: the level from the link is done.");
    else if (level === 15) say("All fifteen levels solved: the game is over. Well done!");
    else say("The game stopped.");
  });

  // Undo, Redo, Hint and the dead-end warning, from the game page's helpers.
  ZenkHub.on("undo", function () { say("Undone."); });
  ZenkHub.on("redo", function () { say("Redone."); });
  ZenkHub.on("hint", function (key) {
    say(key ? "Hint: " + String(key).replace(/^Arrow/, "") + "." : "No hint here.");
  });
  ZenkHub.on("dead-end", function (stuck) {
    if (stuck) say("Dead end: this level can no longer be solved. R starts it over.");
    else if (deadEnd) say("The level can be solved again.");
    deadEnd = Boolean(stuck);
  });

  ZenkHub.on("say", say);
})();
