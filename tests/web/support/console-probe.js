// Records what the page tells its console, and the errors nothing caught,
// for an engine whose driver cannot hear the console (WebKitGTK over classic
// WebDriver: webdriver.py). Runs before the page's own scripts. The record
// is kept in sessionStorage, so that it outlives a link followed in the same
// tab; the driver takes it from there.
(function () {
  "use strict";
  const key = "zenkConsole";
  function record(type, text) {
    const taken = JSON.parse(sessionStorage.getItem(key) || "[]");
    taken.push({ type, text: String(text) });
    sessionStorage.setItem(key, JSON.stringify(taken));
  }
  const kinds = { log: "log", info: "info", debug: "debug", warn: "warning", error: "error", assert: "assert" };
  for (const [method, type] of Object.entries(kinds)) {
    const original = console[method];
    console[method] = function (...args) {
      if (method === "assert") {
        if (args[0]) return original.apply(console, args);
        args = ["Assertion failed:"].concat(args.slice(1));
      }
      record(type, args.map(String).join(" "));
      return original.apply(console, args);
    };
  }
  window.addEventListener("error", (event) => {
    // A script, picture or sound that failed to load reaches here too, with
    // no message; the server's log names what it was asked for.
    const target = event.target && event.target !== window ? event.target : null;
    record("pageerror", target ? "failed to load " + (target.src || target.href || target.tagName)
                               : event.message);
  }, true);
  window.addEventListener("unhandledrejection", (event) => {
    const reason = event.reason;
    record("pageerror", reason && reason.stack ? reason.message + "\n" + reason.stack : reason);
  });
})();
