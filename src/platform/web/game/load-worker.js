// Fetches the game's code (zenk.wasm) and data package (zenk.data) for the
// page (game-loader.js), and compiles the code here, off the page's thread.
// The compiled module and the data's bytes go back in one message, or what
// went wrong does, and the page then loads them the usual way.
"use strict";

function fetchOk(url) {
  return fetch(url).then(function (response) {
    if (!response.ok) throw new Error(url + ": HTTP " + response.status);
    return response;
  });
}

// Compiling as the bytes arrive needs the host to call them application/wasm.
var code = fetchOk("zenk.wasm").then(function (response) {
  var type = response.headers.get("Content-Type") || "";
  if (WebAssembly.compileStreaming && type.indexOf("application/wasm") === 0) {
    return WebAssembly.compileStreaming(response);
  }
  return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
});
var data = fetchOk("zenk.data").then(function (response) { return response.arrayBuffer(); });

// The message carries the sizes of what was fetched too, which the page's
// own list of its downloads leaves out (game-loader.js keeps them for the
// benchmark).
function fetched() {
  return performance.getEntriesByType("resource").map(function (entry) {
    return { name: entry.name, transferSize: entry.transferSize };
  });
}

// The worker ends itself once it has answered, so the page need not wait
// for it to stop.
Promise.all([code, data]).then(function (both) {
  postMessage({ module: both[0], data: both[1], fetched: fetched() }, [both[1]]);
  close();
}, function (error) {
  postMessage({ error: String(error) });
  close();
});
