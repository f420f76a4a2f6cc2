// What happened, in one short sentence after each press, for screen
// readers: a polite live region (a log, so a sentence said twice is heard
// twice) that the game's "step", "offer" and "chosen" feed (game-module.js
// says them on the hub as the game tells them), with a new level, the end
// of the game, Undo, Redo, Hint and the dead-end warning from the hub too,
// and whatever another part asks it to "say" (look-around.js,
// board-parts.js, hint.js). Plain walking says nothing. Uses board-text.js's
// words, level-names.js, board-reader.js's "board", ZenkGame for the
// linked level and ZenkCollection (collection-play.js) for a collection's
// names. Siblings: board-grid.js shows the board as text.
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

  // By outcome: the sentences of the steps that push no piece on.
  var sentences = {
    blocked: "Blocked.",
    wall: "Wall.",
    collide: "Collision: the level starts over.",
    hole: "Into a hole: the level starts over.",
    restart: "The level starts over.",
  };

  // A push said: "Disc slides.", and while two gems merge the kind on offer.
  function pushed(outcome, detail) {
    var done = T.pushSaid(outcome, detail.kind, function (kind) { return T.capital(T.cellName(kind)); },
                          function (kind) { return "Two " + T.plural(kind); });
    if (!done) return null;
    return detail.offer === undefined ? done + "." : done + ": choose a kind. " + offered(detail.offer);
  }

  // A collection of levels in play (collection-play.js) names its own; a
  // linked level is named by its title, when it has one (a puzzle's).
  function playingCollection() { return window.ZenkCollection && ZenkCollection.playing(); }
  function linked() { return ZenkGame.linkedLevel(); }

  var level = 0;
  var newLevel = null;        // a level loaded whose first board is still to come
  var deadEnd = false;

  ZenkHub.on("step", function (outcome, detail) {
    var sentence = sentences[outcome] || pushed(outcome, detail);
    if (sentence) say(sentence);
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
    else say(linked() ? (linked().title || "The level from the link") + ". " + count
                      : "Level " + newLevel + ": " + ZenkLevelNames.of(newLevel) + ". " + count);
    newLevel = null;
  });

  ZenkHub.on("ended", function (code) {
    if (code === 0) say("You left the game.");
    else if (playingCollection()) say(ZenkCollection.endSentence());
    else if (linked()) say("Solved: " + (linked().title || "the level from the link") + " is done.");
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
