"""WebKitGTK, the engine of every browser on an iPhone or iPad, for the web
tests: Debian's MiniBrowser under an X server of its own (WebKitGTK has no
headless mode), driven by WebKitWebDriver over classic WebDriver in plain
HTTP. WebDriverBrowser answers the requests of browser.js that the suite's
core makes, so webgame.WebGame plays the page here as in Chromium.

Classic WebDriver can neither add a script to every page nor hear the
console; the test server adds the probes to each page it serves
(webgame.ProbingHandler): sound-probe.js and console-probe.js.
"""

import base64
import json
import os
import socket
import subprocess
import time
import urllib.error
import urllib.request

from webgame import HERE, BrowserError

XVFB = os.path.join(HERE, "..", "..", "play", "xvfb-play.sh")

def read_probe(name):
    with open(os.path.join(HERE, name)) as f:
        return f.read()


PROBES = read_probe("sound-probe.js") + "\n" + read_probe("console-probe.js")

# The browser's key names as WebDriver's key actions code them.
KEYS = {"ArrowUp": "\ue013", "ArrowDown": "\ue015", "ArrowLeft": "\ue012", "ArrowRight": "\ue014",
        "Enter": "\ue007", "Escape": "\ue00c"}

# Waits in the page, polled at each animation frame, as puppeteer's are.
WAIT_SCRIPT = """
const [expression, timeout, done] = arguments;
const deadline = performance.now() + timeout;
(function poll() {
  let met;
  try { met = (0, eval)(expression); } catch (error) { done({error: String(error)}); return; }
  if (met) done({met: true});
  else if (performance.now() > deadline) done({met: false});
  else requestAnimationFrame(poll);
})();
"""

# The probes' record of the page's console, taken and emptied.
TAKE_CONSOLE = """
try {
  const taken = sessionStorage.getItem("zenkConsole");
  sessionStorage.removeItem("zenkConsole");
  return taken;
} catch (error) {
  return null;  // a page of no site of ours (about:blank) has no storage
}
"""

# WebKitWebDriver's answer to a script whose page was unloaded under it, as
# a link followed or a click loaded the next one ("Callback was not called
# before the unload event").
PAGE_GONE = "no such frame"
# And its answers once the page's web process has gone: the request it was
# serving fails, and the session with it.
ENGINE_GONE = ("unknown error", "invalid session id")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class WebDriverBrowser:
    """One MiniBrowser window, one WebDriver session, one request at a time."""

    def __init__(self, site, out_dir):
        self.site = site
        self.log_path = os.path.join(out_dir, "webkit.log")
        self.log = open(self.log_path, "w")
        port = free_port()
        self.base = "http://127.0.0.1:%d" % port
        env = dict(os.environ, XVFB_SCREEN="2560x1600x24")
        # A session of its own, so that close ends the X server and the
        # driver together.
        self.process = subprocess.Popen(["sh", XVFB, "WebKitWebDriver", "--port=%d" % port],
                                        stdout=self.log, stderr=subprocess.STDOUT, env=env,
                                        start_new_session=True)
        self.session = None
        self.chrome = (0, 0)
        self.page_number = 0  # of the page open, as browser.js counts them
        self.carried = []  # events of the pages before it, not yet fetched
        self.held_events = []  # events WebGame.take_messages keeps for a later page
        try:
            self.start()
        except Exception:
            self.close()
            raise

    def start(self):
        deadline = time.monotonic() + 60
        while True:
            try:
                if self.call("GET", "/status", timeout=5).get("ready"):
                    break
            except (OSError, BrowserError):
                pass
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise BrowserError("WebKitWebDriver did not start (see %s)" % self.log_path)
            time.sleep(0.1)
        self.new_session()

    def new_session(self):
        """A MiniBrowser of its own, whose web process and storage are new:
        WebKitWebDriver starts one for each session, and keeps nothing of
        the last one's storage, caches or service workers."""
        answer = self.call("POST", "/session", {"capabilities": {"alwaysMatch": {
            "browserName": "MiniBrowser"}}}, timeout=120)
        self.session = "/session/" + answer["sessionId"]
        # The waits keep their own deadlines in the page.
        self.call("POST", self.session + "/timeouts", {"script": 15 * 60 * 1000})
        # The window's own parts around the page, so that a page size asked
        # for is the page's.
        rect = self.call("GET", self.session + "/window/rect")
        inner = self.script("return [innerWidth, innerHeight]")
        self.chrome = (rect["width"] - inner[0], rect["height"] - inner[1])

    # -- WebDriver over HTTP ------------------------------------------------

    def call(self, method, path, body=None, timeout=60):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as response:
                answer = json.load(response)
        except urllib.error.HTTPError as error:
            value = json.load(error).get("value", {})
            told = "%s %s: %s: %s" % (method, path.split("/")[-1], value.get("error"), value.get("message"))
            # The engine's web process gone (a crash, or a page that stopped
            # answering): what the engine last wrote goes with the error.
            if value.get("error") in ENGINE_GONE:
                told += "\n" + self.log_tail()
            raise BrowserError(told) from None
        return answer["value"]

    def log_tail(self, lines=25):
        with open(self.log_path, errors="replace") as f:
            tail = f.read().splitlines()[-lines:]
        return "the last %d lines of %s:\n%s" % (len(tail), self.log_path,
                                                  "\n".join("  " + line for line in tail))

    def script(self, source, *args, timeout=60):
        return self.call("POST", self.session + "/execute/sync",
                         {"script": source, "args": list(args)}, timeout)

    def element(self, selector):
        found = self.call("POST", self.session + "/element",
                          {"using": "css selector", "value": selector})
        return self.session + "/element/" + next(iter(found.values()))

    def actions(self, source):
        self.call("POST", self.session + "/actions", {"actions": [source]})
        return True

    # -- browser.js's requests ------------------------------------------------

    def request(self, name, timeout=60, **fields):
        fields.pop("id", None)
        handler = getattr(self, "do_" + name, None)
        if handler is None:
            raise BrowserError("%s: not offered over WebKitGTK's WebDriver" % name)
        return handler(timeout=timeout, **fields)

    def do_open(self, url, width=800, height=600, script=None, cache=True, phone=None, timeout=60):
        if phone or not cache:
            raise BrowserError("open: a phone's screen or a first visit needs Chromium's DevTools")
        # The last page's console is kept for the next look at the events,
        # as browser.js keeps it, each event with its page's number.
        self.carried += self.take_events()
        self.page_number += 1
        self.site.server.probe = PROBES + "\n" + (script or "")
        self.call("POST", self.session + "/window/rect",
                  {"width": width + self.chrome[0], "height": height + self.chrome[1]})
        # By way of a blank page: a link that differs from the page open only
        # after its "#" would change the address without loading the page.
        self.call("POST", self.session + "/url", {"url": "about:blank"}, timeout)
        self.call("POST", self.session + "/url", {"url": url}, timeout)
        return self.page_number

    def do_fresh(self, origin, timeout=60):
        """What a test keeps in the browser goes with it: each test has a
        session of its own, so a new MiniBrowser, whose web process owes
        nothing to an earlier test's pages, on a blank page."""
        try:
            self.carried += self.take_events()
        except BrowserError:
            pass  # its web process has gone, as the console check that ended its test heard
        try:
            self.call("DELETE", self.session, timeout=30)
        except (OSError, BrowserError):
            pass
        self.session = None
        self.new_session()
        return True

    def do_evaluate(self, expression, timeout=60):
        return self.script("return (0, eval)(arguments[0]);", expression, timeout=timeout)

    def do_waitFor(self, expression, timeout_ms=20000, timeout=60):
        deadline = time.monotonic() + timeout_ms / 1000
        while True:
            left = max(0, int((deadline - time.monotonic()) * 1000))
            try:
                answer = self.call("POST", self.session + "/execute/async",
                                   {"script": WAIT_SCRIPT, "args": [expression, left]}, timeout)
            except BrowserError as error:
                # The page the wait ran in was replaced: wait in the new one.
                if PAGE_GONE in str(error) and time.monotonic() < deadline:
                    continue
                raise
            if "error" in answer:
                raise BrowserError("waitFor: " + answer["error"])
            if answer["met"]:
                return True
            raise BrowserError("Waiting failed: %d ms exceeded" % timeout_ms)

    def do_keyDown(self, key, timeout=60):
        return self.actions({"type": "key", "id": "keyboard",
                             "actions": [{"type": "keyDown", "value": KEYS.get(key, key)}]})

    def do_keyUp(self, key, timeout=60):
        return self.actions({"type": "key", "id": "keyboard",
                             "actions": [{"type": "keyUp", "value": KEYS.get(key, key)}]})

    def do_click(self, selector, timeout=60):
        self.call("POST", self.element(selector) + "/click", {}, timeout)
        return True

    def do_mouse(self, actions, timeout=60):
        steps = []
        for what, x, y in actions:
            steps.append({"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport"})
            if what != "move":
                steps.append({"type": "pointer" + what.capitalize(), "button": 0})
        return self.actions({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                             "actions": steps})

    def do_upload(self, selector, path, timeout=60):
        self.call("POST", self.element(selector) + "/value", {"text": path}, timeout)
        return True

    def do_tap(self, x, y, timeout=60):
        return self.actions({"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
                             "actions": [{"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport"},
                                         {"type": "pointerDown", "button": 0},
                                         {"type": "pointerUp", "button": 0}]})

    def do_canvas(self, selector="#canvas", timeout=60):
        return self.script("return document.querySelector(arguments[0])"
                           ".toDataURL('image/png').split(',')[1];", selector, timeout=timeout)

    def do_screenshot(self, path, fullPage=True, timeout=60):
        with open(path, "wb") as f:
            f.write(base64.b64decode(self.call("GET", self.session + "/screenshot", timeout=timeout)))
        return True

    def do_reload(self, timeout=60):
        self.call("POST", self.session + "/refresh", {}, timeout)
        return True

    def take_events(self):
        taken = json.loads(self.script(TAKE_CONSOLE) or "[]")
        taken += [{"type": "httperror", "text": error} for error in self.site.take_errors()]
        return [dict(event, page=self.page_number) for event in taken]

    def do_events(self, timeout=60):
        taken, self.carried = self.carried + self.take_events(), []
        return taken

    def close(self):
        try:
            if self.session:
                self.call("DELETE", self.session, timeout=30)
        except (OSError, BrowserError):
            pass
        finally:
            try:
                os.killpg(self.process.pid, 15)
            except ProcessLookupError:
                pass
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, 9)
                self.process.wait(10)
            self.log.close()
