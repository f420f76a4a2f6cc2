// A collection of levels played in order on the game page, from a link
// (index.html#levels=..., which collection-link.js unpacks and
// level-text.js reads) or from a file the player opens here (it becomes
// such a link). Fifteen levels at a time play in the last levels' places
// (webPort.cpp writes them there) once the solver's worker
// (solver-client.js) has found each walled in, and the game goes from one
// to the next as it does; "&from=16" in the link plays on from the
// sixteenth. Each level's number and title are shown above the board and
// announced (title-line.js and announce.js ask ZenkCollection), and the end
// of the collection says so. A bad link is named, and the fifteen levels
// play. Uses collection-link.js, level-text.js, level-code.js,
// solver-client.js and ZenkGame (game-module.js), which holds the game's
// start back and hands it the levels; says "Reading the levels…" through
// the hub's "status".
"use strict";

(function () {
  var message = document.getElementById("link-message");
  var part = 15;  // the levels the game holds at a time

  // Opening a file of levels: checked here, then played by its link.
  ZenkLevelText.openWith("open-levels", "open-levels-file", function (read, file, bytes) {
    if (read.error) return refuse(file.name + ", " + read.error);
    ZenkCollectionLink.linkOf(new TextDecoder().decode(bytes)).then(function (link) { location.hash = link; });
  });

  function refuse(reason) {
    message.textContent = "These levels cannot be played: " + reason + ". Here are the fifteen levels.";
    message.hidden = false;
  }

  var pending = ZenkCollectionLink.parse(location.hash);
  if (!pending) return;

  // Checks each level in turn; the first that fails is named. Walls alone
  // say whether a level is enclosed, with no search: the first level plays
  // at once, however hard the others are, and each level's fewest steps are
  // worked out while it is played (step-count.js), as for a single level.
  function checkEach(levels, number) {
    var solver = ZenkSolverClient();
    return levels.reduce(function (before, level, index) {
      return before.then(function (reason) {
        if (reason) return reason;
        var name = "level " + (number + index);
        if (!ZenkLevel.startOnFloor(level)) return name + "'s start is not on floor";
        return solver.walledIn(level).then(function (answer) {
          return answer && answer.enclosed === false ? name + " is not enclosed" : "";
        });
      });
    }, Promise.resolve(""));
  }

  var collection = null, from = 1, playing = [], firstGameLevel = 0;

  ZenkGame.holdStart("collection link", function (release) {
    ZenkHub.emit("status", "Reading the levels…");
    pending.then(function (link) {
      if (link.error) return link.error;
      from = link.from;
      return ZenkLevelText.read(link.bytes).then(function (read) {
        if (read.error) return "its text has an error at " + read.error;
        if (from > read.levels.length) return "it has " + read.levels.length + " levels, none from " + from;
        collection = read;
        playing = read.levels.slice(from - 1, from - 1 + part);
        return checkEach(playing, from);
      });
    }).then(function (reason) {
      if (reason) {
        refuse(reason);
        collection = null;
      } else {
        ZenkGame.playLevels(playing);
        firstGameLevel = part - playing.length + 1;
      }
      release();
    });
  });

  // The game's level n is the collection's level number(n).
  function numberOf(gameLevel) { return gameLevel - firstGameLevel + from; }

  function describe(gameLevel) {
    var number = numberOf(gameLevel);
    var level = collection.levels[number - 1];
    return "Level " + number + " of " + collection.levels.length + (level.title ? ": " + level.title : "");
  }

  function lastPlayed() { return from - 1 + playing.length; }

  function endSentence() {
    var total = collection.levels.length;
    if (lastPlayed() < total) return "Levels " + from + " to " + lastPlayed() + " of " + total + " solved.";
    return "The collection is done: " + (collection.title ? collection.title + ", " : "") +
      (total === 1 ? "its level" : "all " + total + " levels") + " solved. Well done!";
  }

  window.ZenkCollection = {
    playing: function () { return Boolean(collection); },
    describe: describe,
    endSentence: endSentence,
  };

  // The page has said the game ended; the collection's end says more.
  ZenkHub.on("ended", function (code) {
    if (!collection || code !== 1) return;
    document.getElementById("ended-text").textContent = endSentence();
    if (lastPlayed() >= collection.levels.length) return;
    var next = document.getElementById("collection-next");
    next.href = "#" + location.hash.replace(/^#/, "").replace(/&from=\d+$/, "") + "&from=" + (lastPlayed() + 1);
    next.hidden = false;
  });
})();
