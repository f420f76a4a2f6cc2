// The level solver in a worker of its own, so the page never waits on a
// search: zenk-solver.js and .wasm, built from src/solver and the game's
// push rule (solverPort.cpp). solver-client.js starts it, asks it and, to
// cancel a search, ends it.
//
// A request {id, ask: "verdict", cells, col, row} gets the verdict back
// (solverPort.cpp says its fields) with the time the search took and the
// memory the solver holds, and before it, the moment a first solution is
// known, {id, found: the answer so far, with its time}; {id, ask:
// "fromHere", cells, col, row} a shortest way to clear a position in play,
// with each step's push; {id, ask: "walledIn", cells, col, row} whether
// nothing that moves can ever reach the board's edge, from its walls alone,
// no search (collection-play.js asks it of each level before play);
// {id, ask: "readLevels", bytes} a level or
// collection read from text, {id, ask: "writeLevels", lines} one written as
// text (level-text.js asks these). {id, ask: "generate", tier, seed,
// boards} a new level of the tier made from the seed (both as text, the
// link's own; boards, if given, a cap below the generator's), and {id, ask:
// "daily", date} the puzzle of a day made here, each with its time and
// "made", the levels this worker has asked the generator for so far
// (puzzle-play.js asks these). While a search runs,
// {id, progress} tells the positions stored so far, about ten times a second.
// {ready: true} says the solver has loaded; requests that came before it and
// were overtaken by a later one go unanswered.
"use strict";

importScripts("zenk-solver.js");

var solver = ZenkSolver();
var latest = null;
solver.then(function () { postMessage({ ready: true }); });

// Called by the search (solverPort.cpp) as it goes.
var progressTold = 0;
function zenkProgress(positions) {
  var now = performance.now();
  if (now - progressTold < 100) return;
  progressTold = now;
  postMessage({ id: latest.id, progress: positions });
}

// Called by the verdict (solverPort.cpp) with the first solution found, and
// with each shorter one, before the fewest steps are proved.
function zenkFound(answer) {
  var found = JSON.parse(answer);
  found.ms = performance.now() - searchBegan;
  postMessage({ id: latest.id, found: found });
}

var searchBegan = 0;
function search(entry) {
  return function (module, request) {
    var began = searchBegan = progressTold = performance.now();
    var answer = JSON.parse(module.ccall(entry, "string", ["string", "number", "number"],
                                         [request.cells, request.col, request.row]));
    answer.ms = performance.now() - began;
    answer.memory = module._zenkMemoryBytes();
    return answer;
  };
}

// Levels as text (solverPort.cpp): the bytes go into the module's memory,
// the answer's JSON comes back.
function withBytes(entry, bytesOf) {
  return function (module, request) {
    var bytes = bytesOf(request);
    var at = module._malloc(bytes.length + 1);
    module.writeArrayToMemory(bytes, at);
    var answer = JSON.parse(module.ccall(entry, "string", ["number", "number"], [at, bytes.length]));
    module._free(at);
    return answer;
  };
}

// A new level (solverPort.cpp's zenkGenerate and zenkDaily): the time it took.
function made(entry, types, argumentsOf) {
  return function (module, request) {
    var began = performance.now();
    var answer = JSON.parse(module.ccall(entry, "string", types, argumentsOf(request)));
    answer.ms = performance.now() - began;
    answer.memory = module._zenkMemoryBytes();
    return answer;
  };
}

var answers = {
  readLevels: withBytes("zenkReadLevels", function (request) { return request.bytes; }),
  writeLevels: withBytes("zenkWriteLevels", function (request) {
    return new TextEncoder().encode(request.lines);
  }),
  walledIn: function (module, request) {
    return JSON.parse(module.ccall("zenkWalledIn", "string", ["string", "number", "number"],
                                   [request.cells, request.col, request.row]));
  },
  verdict: search("zenkVerdict"),
  fromHere: search("zenkFromHere"),
  generate: made("zenkGenerate", ["string", "string", "number"], function (request) {
    return [request.tier, request.seed, request.boards || 0];
  }),
  daily: made("zenkDaily", ["string"], function (request) { return [request.date]; }),
};

onmessage = function (event) {
  var request = latest = event.data;
  solver.then(function (module) {
    if (request !== latest) return;
    var answer = answers[request.ask](module, request);
    answer.id = request.id;
    postMessage(answer);
  });
};
