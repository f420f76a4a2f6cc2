// Levels as text, for every page: a level or a collection read from text or
// from a file's bytes, and written as text, by the solver's module (the one
// reader and writer of the format, src/solver/levelText.h, in
// solverPort.cpp), in a worker of its own, so that no verdict under way is
// cancelled by it. Siblings: collection-link.js carries a collection in a
// link, my-levels-store.js keeps levels in the browser.
"use strict";

var ZenkLevelText = (function () {
  var client = null;
  var queue = Promise.resolve();

  // One request at a time: the solver's client cancels the one under way
  // when asked again.
  function ask(method, argument) {
    client = client || ZenkSolverClient();
    var answer = queue.then(function () { return client[method](argument); });
    queue = answer.catch(function () {});
    return answer.then(function (reply) { return reply || { error: "the solver stopped" }; });
  }

  // Text (a string) or a file's bytes: {title, levels: [{title, author,
  // comment, cells, col, row}]}, or {error, line, column, expected}.
  function read(text) {
    var bytes = typeof text === "string" ? new TextEncoder().encode(text) : new Uint8Array(text);
    return ask("readLevels", bytes);
  }

  function oneLine(value) { return String(value || "").replace(/[\r\n]+/g, " "); }

  // {title, levels} as text: {text}, or {error}.
  function write(collection) {
    var lines = [oneLine(collection.title)];
    collection.levels.forEach(function (level) {
      lines.push(oneLine(level.title), oneLine(level.author), oneLine(level.comment),
                 level.cells, level.col, level.row);
    });
    return ask("writeLevels", lines.join("\n"));
  }

  // Hands the text to the browser as a file to save.
  function download(text, name) {
    var anchor = document.createElement("a");
    anchor.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
    anchor.download = name;
    anchor.click();
    setTimeout(function () { URL.revokeObjectURL(anchor.href); }, 10000);
  }

  // A file name from a title: "My levels" to "my-levels.txt".
  function fileName(title) {
    var stem = String(title || "").toLowerCase().replace(/[^a-z0-9]+/g, "-").replace(/^-|-$/g, "");
    return (stem || "zenk-levels") + ".txt";
  }

  // A button that opens a file of levels through its hidden file input:
  // handle(read, file, bytes) hears what was read from the file chosen.
  function openWith(buttonId, inputId, handle) {
    var input = document.getElementById(inputId);
    document.getElementById(buttonId).addEventListener("click", function () { input.click(); });
    input.addEventListener("change", function () {
      var file = input.files[0];
      input.value = "";
      if (!file) return;
      file.arrayBuffer().then(function (bytes) {
        return read(bytes).then(function (levels) { handle(levels, file, bytes); });
      }, function (error) { handle({ error: "the file cannot be read (" + error.name + ")" }, file); });
    });
  }

  return { read: read, write: write, download: download, fileName: fileName, openWith: openWith };
})();
