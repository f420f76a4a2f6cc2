// Debian's Chromium, headless, driven through the DevTools protocol with
// puppeteer-core for the web tests and the benchmark (webgame.py),
// or Debian's Firefox ESR, headless, over WebDriver BiDi.
// One request per line on standard input, one JSON answer per line on
// standard output: {"id", "ok": true, "value"} or {"id", "ok": false, "error"}.
//
// usage: node browser.js PROFILE_DIR [firefox]   (NODE_PATH must lead to
// puppeteer-core). WebKitGTK has a driver of its own: webdriver.py.
"use strict";

const fs = require("fs");
const path = require("path");
const readline = require("readline");
const puppeteer = require("puppeteer-core");

// Every page hears its sounds recorded (sound-probe.js).
const soundProbe = fs.readFileSync(path.join(__dirname, "sound-probe.js"), "utf8");

const launchArgs = [
  "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
];

let browser = null;
let context = null;  // Firefox's, a test's own: its storage, caches and service workers
let firefox = false;
let page = null;
// Console messages, page errors and failed requests, each with the number
// of the page it came from, until fetched: opening a page keeps the last
// page's, so that a test checks every page it opened, not only its last.
let events = [];
let pageNumber = 0;
const closedPages = new WeakSet();
let axSession = null;  // the page's DevTools session for its accessibility tree
let workerSessions = [];  // the service workers' DevTools sessions, while they are kept offline

// `script`, when given, runs in the page before its own scripts too; `cache`
// false fetches everything afresh, as on a first visit. `phone` gives the
// page a phone's screen: its pixel ratio, a mobile viewport and touch.
// Answers the new page's number, which its events carry.
// `loaded` false answers once the page is asked for, before it has loaded.
async function open({ url, width = 800, height = 600, script = null, cache = true, phone = null,
                      loaded = true }) {
  // What a page says while it is being closed (its fetches cut off) is no
  // fault of it.
  if (page) { closedPages.add(page); await page.close(); }
  page = await (context || browser).newPage();
  axSession = null;
  const number = ++pageNumber;
  const opened = page;
  const note = (type, text) => { if (!closedPages.has(opened)) events.push({ type, text, page: number }); };
  page.on("console", (message) => note(message.type(), message.text()));
  page.on("pageerror", (error) => note("pageerror", String(error)));
  // A request the browser gave up itself (net::ERR_ABORTED: an audio element
  // rewound, a document left or replaced) is no fault of the page; a file
  // the page lacks shows as an HTTP error, a part that did not run as a page
  // error or in what the test waits for.
  page.on("requestfailed", (request) => {
    const error = request.failure().errorText;
    if (error === "net::ERR_ABORTED") return;
    note("requestfailed", request.url() + " " + error);
  });
  page.on("response", (response) => {
    if (response.status() >= 400) note("httperror", response.status() + " " + response.url());
  });
  await page.setViewport(phone
    ? { width, height, deviceScaleFactor: phone.ratio, isMobile: true, hasTouch: true }
    : { width, height });
  await page.evaluateOnNewDocument(soundProbe);
  if (script) await page.evaluateOnNewDocument(script);
  if (!cache) {
    await page.setCacheEnabled(false);
    await page.setBypassServiceWorker(true);  // nor from the site's offline copy
  }
  // Unawaited, the test waits on what it needs: no deadline of the page's
  // own, which a test that holds its scripts back would pass on to the next.
  const going = page.goto(url, { waitUntil: "load", timeout: loaded ? 30000 : 0 });
  if (loaded) await going;
  else going.catch((error) => note("pageerror", "opening the page: " + error));
  return number;
}

// A test starts with nothing kept by the pages an earlier test opened: the
// site's storage, caches and service workers. Chromium empties them for the
// site's `origin`; a context of its own would be a private window, where no
// page is installable. Firefox takes a context of the test's own.
async function fresh({ origin }) {
  if (page) { closedPages.add(page); await page.close(); page = null; }
  if (firefox) {
    if (context) await context.close();
    context = await browser.createBrowserContext();
    return true;
  }
  const blank = await browser.newPage();
  const session = await blank.createCDPSession();
  // A service worker outlives its pages, and may still be copying the site.
  await session.send("ServiceWorker.enable");
  await session.send("ServiceWorker.stopAllWorkers");
  await session.send("Storage.clearDataForOrigin", { origin, storageTypes: "all" });
  await session.detach();
  await blank.close();
  return true;
}

const requests = {
  open,
  fresh,
  async evaluate({ expression }) { return page.evaluate(expression); },
  // A wait already met costs one look: puppeteer's waitForFunction takes some
  // 50 ms a call over Firefox's BiDi, met or not. A look that fails (the page
  // between two documents) leaves the wait to waitForFunction.
  async waitFor({ expression, timeout_ms = 20000 }) {
    if (await page.evaluate(expression).catch(() => false)) return true;
    await page.waitForFunction(expression, { timeout: timeout_ms, polling: "raf" });
    return true;
  },
  async keyDown({ key }) { await page.keyboard.down(key); return true; },
  async keyUp({ key }) { await page.keyboard.up(key); return true; },
  async click({ selector }) { await page.click(selector); return true; },
  // The game's canvas (or the one `selector` names) as it stands, a PNG in base64.
  async canvas({ selector = "#canvas" }) {
    return page.evaluate((s) => document.querySelector(s).toDataURL("image/png").split(",")[1], selector);
  },
  // The mouse: [["move" | "down" | "up", x, y], ...] in the page's pixels.
  async mouse({ actions }) {
    for (const [what, x, y] of actions) {
      await page.mouse.move(x, y);
      if (what !== "move") await page.mouse[what]();
    }
    return true;
  },
  async upload({ selector, path }) { await (await page.$(selector)).uploadFile(path); return true; },
  // Downloads go to `path` from now on (Chromium only).
  async downloadTo({ path }) {
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: path });
    return true;
  },
  async screenshot({ path, fullPage = true }) { await page.screenshot({ path, fullPage }); return true; },
  // A finger on the page, in CSS pixels: a tap, or a swipe from (x, y) by
  // (dx, dy) in a few moves.
  async tap({ x, y }) { await page.touchscreen.tap(x, y); return true; },
  async swipe({ x, y, dx, dy, moves = 4 }) {
    await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= moves; i++) await page.touchscreen.touchMove(x + dx * i / moves, y + dy * i / moves);
    await page.touchscreen.touchEnd();
    return true;
  },
  // Two fingers from the centre (x, y), moving apart: a pinch to zoom.
  async pinch({ x, y, spread = 150, moves = 10 }) {
    const session = await page.createCDPSession();
    const points = (d) => [{ x: x - 10 - d, y }, { x: x + 10 + d, y }];
    await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points(0) });
    for (let i = 1; i <= moves; i++) {
      await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: points(spread * i / moves) });
    }
    await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await session.detach();
    return true;
  },
  async reload() { await page.reload({ waitUntil: "load" }); return true; },
  // No network for the page, nor for the site's service workers, which
  // fetch past the page's own emulation (Chromium: Firefox's workers go
  // with the page).
  async offline({ offline }) {
    await page.setOfflineMode(offline);
    for (const session of workerSessions.splice(0)) await session.detach();
    if (!offline || firefox) return true;
    for (const target of browser.targets().filter((t) => t.type() === "service_worker")) {
      const session = await target.createCDPSession();
      await session.send("Network.enable");
      await session.send("Network.emulateNetworkConditions",
                         { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      workerSessions.push(session);
    }
    return true;
  },
  // Chromium's own check of whether the page can be installed as an app.
  async installabilityErrors() {
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    await session.detach();
    return installabilityErrors;
  },
  async events() { const taken = events; events = []; return taken; },
  // The page as assistive technology gets it: Chromium's accessibility tree,
  // each node with its role, name, description, children, whether it has
  // the focus or can take it, and whether it is busy (aria-busy).
  async axTree() {
    if (!axSession) axSession = await page.createCDPSession();
    const { nodes } = await axSession.send("Accessibility.getFullAXTree");
    const property = (node, name) => ((node.properties || []).find((p) => p.name === name) || {}).value;
    return nodes.map((node) => ({
      id: node.nodeId, ignored: node.ignored, children: node.childIds || [],
      role: node.role ? node.role.value : "", name: node.name ? node.name.value : "",
      description: node.description ? node.description.value : "",
      focused: Boolean((property(node, "focused") || {}).value),
      focusable: Boolean((property(node, "focusable") || {}).value),
      busy: Boolean((property(node, "busy") || {}).value),
    }));
  },
  // axe-core's check of the page as it stands (the file at `path` is
  // axe.min.js): its violations, and the checks it could not decide
  // (incomplete), each with the nodes it found and, for those it could not
  // decide, why.
  async axe({ path }) {
    await page.addScriptTag({ path });
    return page.evaluate(async () => {
      const results = await axe.run(document, { resultTypes: ["violations", "incomplete"] });
      const listed = (found, why) => found.map((v) => ({
        id: v.id, impact: v.impact, help: v.help,
        nodes: v.nodes.map((n) => ({ target: n.target.join(" "), why: why(n) })),
      }));
      return {
        violations: listed(results.violations, (n) => n.failureSummary),
        incomplete: listed(results.incomplete, (n) => [...n.any, ...n.all, ...n.none]
          .map((check) => check.message).join(" ")),
      };
    });
  },
};

async function main() {
  const profile = process.argv[2];
  if (process.argv[3] === "firefox") {
    firefox = true;
    browser = await puppeteer.launch({
      browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true, userDataDir: profile,
    });
  } else {
    browser = await puppeteer.launch({
      executablePath: "/usr/bin/chromium",
      headless: false,  // the --headless of launchArgs, as it stands
      args: launchArgs.concat(["--user-data-dir=" + profile]),
    });
  }
  const lines = readline.createInterface({ input: process.stdin });
  for await (const line of lines) {
    const request = JSON.parse(line);
    let answer;
    try {
      const value = await requests[request.request](request);
      answer = { id: request.id, ok: true, value: value === undefined ? null : value };
    } catch (error) {
      answer = { id: request.id, ok: false, error: String(error && error.stack || error) };
    }
    process.stdout.write(JSON.stringify(answer) + "\n");
  }
  await browser.close();
}

main().catch((error) => {
  process.stderr.write(String(error && error.stack || error) + "\n");
  if (browser) browser.close();
  process.exit(1);
});
