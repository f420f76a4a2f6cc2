// The page's face of the game module (zenk.js, built with the web layer in
// port/): the one part of the page that reads and writes Module's fields.
// It makes Module, every field that the page, Emscripten and the web layer
// share declared there with a line of comment, and sets the loader's hooks
// when game-loader.js hands it what its worker fetched (load). What the game
// tells (webEvents.cpp, webUndo.cpp) it says on the hub (hub.js) with the
// frame that shows it, then that frame. Uses hub.js; every other part that
// plays, reads or holds back the game goes through ZenkGame: zenk-page.js,
// status-line.js, game-loader.js, level-link.js, collection-play.js,
// puzzle-link.js, link-actions.js, title-line.js, undo.js, step-count.js,
// hint.js, show-solution.js, from-here.js, touch.js, direction-buttons.js,
// dead-end.js, look-around.js, board-parts.js, announce.js. Loaded second,
// after the hub.
"use strict";

var ZenkGame = (function () {
  var canvas = document.getElementById("canvas");
  var told = [];  // the hub events the game told since the frame last shown, said with the next

  function emit(event) { ZenkHub.emit.apply(null, event); }

  window.Module = {
    // -- Emscripten's settings and hooks, which zenk.js reads and calls --
    canvas: canvas,  // the canvas the game draws on
    // The game takes its keys from the board alone, not the whole page, so
    // that once it has ended the page's button can take them.
    keyboardListeningElement: canvas,
    // The cues play through Web Audio, where a sound starts and stops at
    // once and a cue cut off by the next one is no error; the tune through
    // an audio element, which decodes as it plays.
    noAudioDecoding: true,
    SDL_canPlayWithWebAudio: function (name) { return !/\.ogg$/.test(name); },
    noInitialRun: true,  // main starts a task after the runtime (onRuntimeInitialized)
    preRun: [],  // what holds the run back until it is done: a link's levels checked (holdStart)
    // Every line the game writes, as it writes it: the console, and the hub's "line".
    print: function (line) {
      console.log(line);
      ZenkHub.emit("line", line);
    },
    printErr: function (line) { console.error(line); },  // its standard error, to the console
    setStatus: function (text) { ZenkHub.emit("loading", text); },  // how the download goes
    // The runtime's start and the game's main, a task apart.
    onRuntimeInitialized: function () { setTimeout(function () { Module.callMain([]); }, 0); },
    // The game's end: its status noted, and the hub's "exit".
    onExit: function (code) {
      Module.exitStatus = code;
      ZenkHub.emit("exit", code);
    },
    onAbort: function (what) { ZenkHub.emit("abort", String(what)); },  // it could not run: "abort"
    // instantiateWasm and getPreloadedPackage are set by load, when the
    // loader's worker has compiled the code and fetched the data. zenk.js
    // adds its own: callMain, addRunDependency and removeRunDependency,
    // which this file calls, and FS; webPort.cpp's sound reads its
    // preloadedAudios.

    // -- what the web layer writes, and the page reads here --
    framesShown: 0,  // frames shown so far (webPort.cpp's countFrame)
    firstFrameTime: undefined,  // performance.now() at the first, for the benchmark
    // The frame last shown (webPort.cpp's showView): {cells, columns, rows,
    // col, row, choosing, kind, merged}, the figure on (col, row); while the
    // kind selection is open, the kind on offer and the merged cell [col, row].
    gameView: null,
    undoSteps: 0,  // the steps Undo can take back (webUndo.cpp)
    redoSteps: 0,  // the steps Redo can bring back
    exitStatus: undefined,  // the game's exit status, once it has ended (onExit)
    // What the game told (webEvents.cpp, webUndo.cpp), as a hub event; an
    // undo or a redo takes back what was told and never shown.
    onTold: function () {
      var event = Array.prototype.slice.call(arguments);
      if (event[0] === "undo" || event[0] === "redo")
        told = told.filter(function (earlier) { return earlier[0] === "undo" || earlier[0] === "redo"; });
      told.push(event);
    },
    // Every frame shown (webPort.cpp's countFrame): what was told, then the frame.
    onFrameShown: function () {
      var saying = told;
      told = [];
      saying.forEach(emit);
      ZenkHub.emit("frame", Module.gameView);
    },

    // -- what the page writes here, and the web layer reads --
    keyOrClickSeen: false,  // the page has had a key press, click or touch: sound may start (webPort.cpp)
    // A linked level {cells, col, row, solution, show} (playLevel): a level
    // link's, or a puzzle's with its title, fewest steps, rating and link
    // of its own {title, fewest, rating, link} (puzzle-link.js).
    linkedLevel: null,
    linkedLevels: null,  // a collection's levels in play, up to fifteen (playLevels)
    undoRequests: 0,  // presses of Undo not yet answered (ask; webUndo.cpp)
    redoRequests: 0,  // presses of Redo not yet answered
    stepCount: 0,  // the page's count of steps, kept with each board for Undo (keepStepCount)
    loaderFetches: [],  // what the loader's worker fetched, for the benchmark's count (load)
  };

  // Sound may start only after the player's first key press, click or touch
  // (webPort.cpp); a page opened by a script may count as touched already.
  ["keydown", "mousedown", "touchend"].forEach(function (type) {
    window.addEventListener(type, function () { Module.keyOrClickSeen = true; }, true);
  });

  // The worker's compiled code and fetched data, {module, data, fetched},
  // handed to Emscripten through its hooks; without them zenk.js fetches
  // and compiles everything itself.
  function load(loaded) {
    Module.loaderFetches = loaded.fetched || [];
    Module.instantiateWasm = function (imports, receiveInstance) {
      WebAssembly.instantiate(loaded.module, imports).then(function (instance) {
        // Taking the instance and laying out the files are a task apart too.
        Module.addRunDependency("zenk files");
        setTimeout(function () {
          receiveInstance(instance, loaded.module);
          setTimeout(function () { Module.removeRunDependency("zenk files"); }, 0);
        }, 0);
      }, function (error) {
        Module.onAbort("its code would not start (" + error + ")");
      });
      return {};
    };
    // The data package's loader asks once, as zenk.js starts.
    Module.getPreloadedPackage = function () {
      var data = loaded.data;
      loaded.data = null;
      return data;
    };
  }

  // Holds the game's start back until `begin` calls the function it is
  // given: `name` is what waits.
  function holdStart(name, begin) {
    Module.preRun.push(function () {
      Module.addRunDependency(name);
      begin(function () { Module.removeRunDependency(name); });
    });
  }

  return {
    view: function () { return Module.gameView; },  // the frame last shown, or null before the first
    frames: function () { return Module.framesShown; },
    ended: function () { return Module.exitStatus !== undefined; },
    linkedLevel: function () { return Module.linkedLevel; },
    playLevel: function (level) { Module.linkedLevel = level; },
    playLevels: function (levels) { Module.linkedLevels = levels; },
    // Undo ("undo") or Redo ("redo") pressed once more.
    ask: function (what) { Module[what + "Requests"] += 1; },
    keepStepCount: function (count) { Module.stepCount = count; },
    load: load,
    holdStart: holdStart,
  };
})();
