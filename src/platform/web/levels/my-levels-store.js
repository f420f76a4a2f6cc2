// My levels: the levels a player keeps in this browser (IndexedDB), each
// {id, title, author, comment, cells, col, row, verdict, order}, where the
// verdict is the editor's as last decided. Plain functions that give
// promises; the editor (editor-text.js) saves to it and levels.html
// (my-levels.js) shows, orders, exports and imports it. Siblings:
// level-text.js writes and reads the collection file.
"use strict";

var ZenkMyLevels = (function () {
  var database = null;

  function open() {
    database = database || new Promise(function (resolve, reject) {
      var request = indexedDB.open("zenk-my-levels", 1);
      request.onupgradeneeded = function () {
        request.result.createObjectStore("levels", { keyPath: "id", autoIncrement: true });
      };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
    });
    return database;
  }

  // work(store) makes the transaction's requests; the promise gives what
  // it returns once the transaction is done (request results by then).
  function run(mode, work) {
    return open().then(function (db) {
      return new Promise(function (resolve, reject) {
        var transaction = db.transaction("levels", mode);
        var made = work(transaction.objectStore("levels"));
        transaction.oncomplete = function () { resolve(made); };
        transaction.onerror = transaction.onabort = function () { reject(transaction.error); };
      });
    });
  }

  function list() {
    var all = null;
    return run("readonly", function (store) {
      var request = store.getAll();
      request.onsuccess = function () { all = request.result; };
    }).then(function () {
      return all.sort(function (a, b) { return a.order - b.order; });
    });
  }

  function fields(level) {
    return { title: level.title || "", author: level.author || "", comment: level.comment || "",
             cells: level.cells, col: level.col, row: level.row, verdict: level.verdict || "" };
  }

  // Adds levels after the last; the promise gives their ids.
  function add(levels) {
    return list().then(function (all) {
      var order = all.length ? all[all.length - 1].order + 1 : 0;
      var requests = [];
      return run("readwrite", function (store) {
        levels.forEach(function (level, index) {
          var record = fields(level);
          record.order = order + index;
          requests.push(store.add(record));
        });
      }).then(function () { return requests.map(function (request) { return request.result; }); });
    });
  }

  // Changes some fields of one level (its title, its verdict, its board).
  function update(id, changes) {
    return run("readwrite", function (store) {
      var request = store.get(id);
      request.onsuccess = function () {
        if (request.result) store.put(Object.assign(request.result, changes));
      };
    });
  }

  function get(id) {
    var found = null;
    return run("readonly", function (store) {
      var request = store.get(id);
      request.onsuccess = function () { found = request.result || null; };
    }).then(function () { return found; });
  }

  function remove(id) {
    return run("readwrite", function (store) { store.delete(id); });
  }

  // Swaps a level with the one before it (by -1) or after it (by 1).
  function move(id, by) {
    return list().then(function (all) {
      var at = all.findIndex(function (level) { return level.id === id; });
      var other = all[at + by];
      if (at < 0 || !other) return;
      var order = all[at].order;
      return Promise.all([update(id, { order: other.order }), update(other.id, { order: order })]);
    });
  }

  return { list: list, add: add, update: update, get: get, remove: remove, move: move };
})();
