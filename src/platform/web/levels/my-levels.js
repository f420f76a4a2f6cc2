// The My levels page (levels.html): every level kept in this browser
// (my-levels-store.js) with its title, to rename in place, and the editor's
// verdict as last decided; each opens in the editor, plays, moves up or
// down, or goes; all of them play in order as a collection, export as one
// collection file and import from one (level-text.js reads and writes it).
"use strict";

(function () {
  var list = document.getElementById("my-levels");
  var status = document.getElementById("my-levels-status");
  var playAll = document.getElementById("play-all");
  var levels = [];

  function say(text) { status.textContent = text; }

  function button(text, label, action) {
    var made = document.createElement("button");
    made.type = "button";
    made.textContent = text;
    made.setAttribute("aria-label", label);
    made.addEventListener("click", action);
    return made;
  }

  function link(text, label, href) {
    var made = document.createElement("a");
    made.textContent = text;
    made.setAttribute("aria-label", label);
    made.href = href;
    return made;
  }

  function asCollection() {
    return { title: "My levels", levels: levels };
  }

  function entry(level, index) {
    var item = document.createElement("li");
    var name = "level " + (index + 1) + (level.title ? ", " + level.title : "");
    var title = document.createElement("input");
    title.className = "my-level-title";
    title.value = level.title;
    title.setAttribute("aria-label", "Title of level " + (index + 1));
    title.addEventListener("change", function () {
      ZenkMyLevels.update(level.id, { title: title.value.trim() }).then(function () {
        say("Renamed level " + (index + 1) + ".");
        show();
      });
    });
    var verdict = document.createElement("span");
    verdict.className = "my-level-verdict";
    verdict.textContent = level.verdict || "not yet checked";
    var code = ZenkLevel.linkOf(level);
    item.append(title, " ", verdict, " ",
      link("Open", "Open " + name + " in the editor", "editor.html?mine=" + level.id + "#" + code), " ",
      link("Play", "Play " + name, "index.html#" + code), " ",
      button("Up", "Move " + name + " up", function () { ZenkMyLevels.move(level.id, -1).then(show); }), " ",
      button("Down", "Move " + name + " down", function () { ZenkMyLevels.move(level.id, 1).then(show); }), " ",
      button("Delete", "Delete " + name, function () {
        ZenkMyLevels.remove(level.id).then(function () {
          say("Deleted " + name + ".");
          show();
        });
      }));
    return item;
  }

  function show() {
    return ZenkMyLevels.list().then(function (all) {
      levels = all;
      list.replaceChildren.apply(list, all.map(entry));
      if (!all.length) say("No levels kept yet: save one from the editor, or import a file.");
      playAll.hidden = !all.length;
      if (!all.length) return;
      // A level whose start is off the floor opens in the editor, but does not play.
      var playable = { title: "My levels", levels: all.filter(ZenkLevel.startOnFloor) };
      return ZenkLevelText.write(playable).then(function (written) {
        return written.text ? ZenkCollectionLink.linkOf(written.text) : null;
      }).then(function (hash) { if (hash) playAll.href = "index.html#" + hash; });
    }, function (error) { say("This browser keeps no levels here: " + error + "."); });
  }

  document.getElementById("export-all").addEventListener("click", function () {
    ZenkLevelText.write(asCollection()).then(function (written) {
      if (written.error) return say("The levels cannot be exported: " + written.error + ".");
      ZenkLevelText.download(written.text, "my-levels.txt");
      say("Exported " + levels.length + (levels.length === 1 ? " level" : " levels") + " as my-levels.txt.");
    });
  });

  ZenkLevelText.openWith("import", "import-file", function (read, file) {
    if (read.error) return say(file.name + " cannot be imported: " + read.error + ".");
    return ZenkMyLevels.add(read.levels).then(function () {
      say("Imported " + read.levels.length + (read.levels.length === 1 ? " level" : " levels") +
          " from " + file.name + ".");
      return show();
    });
  });

  show();
})();
