// The editor's levels as text (level-text.js): the level copied as text
// and pasted back (clipboard.js copies it), a collection opened from a file or pasted, with the level
// to edit picked from it, and saved again as a file; and the level saved to
// My levels (my-levels-store.js) with its title, where the verdict that
// editor.js shows follows it. It works through ZenkEditor.
"use strict";

(function () {
  var area = document.getElementById("text-area");
  var title = document.getElementById("text-title");
  var note = document.getElementById("text-note");
  var pick = document.getElementById("collection-pick");
  var pickLabel = document.getElementById("collection-pick-label");
  var held = null;       // the collection in hand, {title, levels}, and the level of it in the editor
  var heldIndex = 0;
  var extra = { author: "", comment: "" };  // of a level read from text, kept as it was
  var mine = Number(new URLSearchParams(location.search).get("mine")) || null;  // its id in My levels
  var savedCode = "";     // the board saved there last, whose verdict goes with it

  function say(text) { note.textContent = text; }

  function current() {
    var level = ZenkEditor.level();
    return { title: title.value.trim(), author: extra.author, comment: extra.comment,
             cells: level.cells, col: level.col, row: level.row };
  }

  function open(level) {
    title.value = level.title || "";
    extra = { author: level.author || "", comment: level.comment || "" };
    ZenkEditor.open({ cells: level.cells, col: level.col, row: level.row });
  }

  // One level opens; a collection is held, and its first level opens.
  function hold(read, from) {
    if (read.error) return say(from + " cannot be read: " + read.error + ".");
    held = read.levels.length > 1 ? read : null;
    heldIndex = 0;
    pick.replaceChildren.apply(pick, read.levels.map(function (level, index) {
      return new Option((index + 1) + (level.title ? ": " + level.title : ""), index);
    }));
    pick.hidden = pickLabel.hidden = !held;
    mine = null;
    open(read.levels[0]);
    say(held ? "Read " + read.levels.length + " levels" + (read.title ? " of " + read.title : "") +
               ": pick the one to edit." : "Read the level from " + from + ".");
  }

  pick.addEventListener("change", function () {
    heldIndex = Number(pick.value);
    open(held.levels[heldIndex]);
  });
  // The level in the editor is the held collection's level, as it changes.
  ZenkEditor.onChange(function (level) {
    if (held) Object.assign(held.levels[heldIndex], { cells: level.cells, col: level.col, row: level.row });
  });
  title.addEventListener("change", function () {
    if (held) held.levels[heldIndex].title = title.value.trim();
  });

  function writeCurrent() { return ZenkLevelText.write({ title: "", levels: [current()] }); }

  document.getElementById("text-copy").addEventListener("click", function () {
    writeCurrent().then(function (written) {
      if (written.error) return say(written.error);
      area.value = written.text;
      area.select();
      return ZenkClipboard.copy(written.text).then(function (copied) {
        say(copied ? "The level is copied as text." : "The level is in the box below: copy it from there.");
      });
    });
  });

  function readArea() { return ZenkLevelText.read(area.value).then(function (read) { hold(read, "the text"); }); }
  document.getElementById("text-read").addEventListener("click", readArea);
  document.getElementById("text-paste").addEventListener("click", function () {
    var clipboard = navigator.clipboard && navigator.clipboard.readText ? navigator.clipboard.readText()
                                                                         : Promise.reject(new Error());
    clipboard.then(function (text) {
      area.value = text;
      return readArea();
    }, function () { say("Paste the text into the box below, then press Read the text."); });
  });

  ZenkLevelText.openWith("collection-open", "collection-file", function (read, file) { hold(read, file.name); });

  document.getElementById("collection-save").addEventListener("click", function () {
    var collection = held || { title: "", levels: [current()] };
    ZenkLevelText.write(collection).then(function (written) {
      if (written.error) return say(written.error);
      var name = ZenkLevelText.fileName(collection.title || title.value);
      ZenkLevelText.download(written.text, name);
      say("Saved as " + name + ".");
    });
  });

  // The verdict shown for the board saved last goes with it into My levels.
  var verdicts = {};
  ZenkEditor.onVerdict(function (level, verdict) {
    var code = ZenkLevel.linkOf(level);
    verdicts[code] = verdict;
    if (mine && code === savedCode) ZenkMyLevels.update(mine, { verdict: verdict });
  });

  document.getElementById("my-save").addEventListener("click", function () {
    var level = current();
    if (!level.title) {
      title.focus();
      return say("Give the level a title first.");
    }
    savedCode = ZenkLevel.linkOf(level);
    level.verdict = verdicts[savedCode] || "";
    var saved = mine ? ZenkMyLevels.update(mine, level) : ZenkMyLevels.add([level]).then(function (ids) {
      mine = ids[0];
    });
    saved.then(function () { say("Saved to My levels as " + level.title + "."); },
               function (error) { say("My levels cannot be kept in this browser: " + error + "."); });
  });

  // editor.html?mine=ID#level=...: a level of My levels, opened from there.
  if (mine) ZenkMyLevels.get(mine).then(function (level) {
    if (!level) return (mine = null);
    title.value = level.title;
    extra = { author: level.author, comment: level.comment };
    savedCode = ZenkLevel.linkOf(level);
    // Its verdict may have come first.
    if (verdicts[savedCode]) ZenkMyLevels.update(mine, { verdict: verdicts[savedCode] });
  });
})();
