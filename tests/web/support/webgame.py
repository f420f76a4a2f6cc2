"""ZENK's web build as a player meets it: the site served on 127.0.0.1,
opened in Debian's headless Chromium or Firefox ESR (browser.js,
puppeteer-core) or in WebKitGTK (webdriver.py), keys pressed through the
browser's driver, the board read back from the game's canvas. WebGame
offers what zenkplay.Game offers the desktop play tests, so their rules
model, level search and tile matching serve both.
"""

import base64
import io
import json
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "play"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support", "rulesModel"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "web"))

import serve  # noqa: E402
import zenkplay as zp  # noqa: E402

BROWSER_JS = os.path.join(HERE, "browser.js")

# The X key names the desktop tests use, as the browser names the keys.
DOM_KEYS = {"Up": "ArrowUp", "Down": "ArrowDown", "Left": "ArrowLeft", "Right": "ArrowRight",
            "Return": "Enter", "Escape": "Escape", "r": "r", "l": "l", "z": "z",
            "BackSpace": "Backspace", "h": "h", "y": "y", "a": "a", "c": "c", "w": "w"}

# Console messages that are faults of the page or the game.
PROBLEMS = ("error", "assert", "pageerror", "requestfailed", "httperror")


# Where the site serves the probe script (Site.probe) that a page gets first.
PROBE_PATH = "/zenk-test-probe.js"


class ProbingHandler(serve.Handler):
    """serve.Handler, which also notes every answer of 400 or more, and, while
    the site has a probe, puts it in each page's head before the page's own
    scripts: a driver that cannot add a script to every page it opens
    (classic WebDriver) has the server do it. The page loads it from a path
    of its own, never part of the build, so the offline copy keeps no stale
    probe either."""

    def send_head(self):
        if self.server.hold is not None:
            self.server.hold.takes(self.path)
        pause = self.server.pause
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if pause is not None and os.path.basename(path) == pause.page:
            with open(path, "rb") as f:
                page = f.read()
            self.send_text(page, "text/html; charset=utf-8")
            return pause.reader(page)
        probe = self.server.probe
        if probe is None:
            return super().send_head()
        if self.path.split("?")[0] == PROBE_PATH:
            return self.send_text(probe.encode(), "text/javascript")
        if not (path.endswith(".html") and os.path.isfile(path)):
            return super().send_head()
        with open(path, "rb") as f:
            page = f.read()
        tag = b'<script src="%s"></script>' % PROBE_PATH.encode()
        page = page.replace(b"<head>", b"<head>" + tag, 1)
        return self.send_text(page, "text/html; charset=utf-8")

    def send_text(self, body, content_type):
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        return io.BytesIO(body)

    def log_request(self, code="-", size="-"):
        if isinstance(code, int) and code >= 400:
            self.server.errors.append("%d %s" % (code, self.path))
        super().log_request(code, size)


class ScriptHold:
    """Holds the answers for the page's scripts, all but those named, until
    release() or for `seconds` at most."""

    def __init__(self, let_through, seconds=30):
        self.let_through = set(let_through)
        self.deadline = time.monotonic() + seconds
        self.lock = threading.Lock()
        self.held = []  # the paths held, in the order asked for
        self.gates = {}  # path: the Event that lets its answer go

    def takes(self, path):
        """Called for every request to the site: holds a script's."""
        path = path.split("?")[0]
        if not path.endswith(".js") or path.rsplit("/", 1)[-1] in self.let_through:
            return
        with self.lock:
            gate = self.gates.setdefault(path, threading.Event())
            self.held.append(path)
        gate.wait(max(0, self.deadline - time.monotonic()))

    def release(self, order):
        """Lets the answers go one by one, the paths in `order` first and in
        that order, then any others."""
        with self.lock:
            paths = [path for path in order if path in self.gates]
            paths += [path for path in self.held if path not in paths]
        for path in paths:
            self.gates[path].set()
            time.sleep(0.03)
        # And any asked for while these went (a service worker filling its
        # copy may ask for many), or from now on.
        with self.lock:
            self.deadline = 0
            for gate in self.gates.values():
                gate.set()


class PagePause:
    """Sends a page in two parts, a pause between them: the page as a slow
    network brings it, the browser free to paint what came first. The page
    goes uncompressed, so that the first part ends just before `before`."""

    def __init__(self, page, before, seconds=1.0):
        self.page, self.before, self.seconds = page, before.encode(), seconds

    def reader(self, page):
        split = page.index(self.before)
        return _PausedBytes([page[:split], page[split:]], self.seconds)


class _PausedBytes:
    """What send_head returns for a PagePause: each part a read, the pause
    before the second."""

    def __init__(self, parts, seconds):
        self.parts, self.seconds = parts, seconds

    def read(self, size=-1):
        if not self.parts:
            return b""
        if len(self.parts) == 1:
            time.sleep(self.seconds)
        return self.parts.pop(0)

    def close(self):
        pass


class Site:
    """A folder served over HTTP on 127.0.0.1, at a port free at the time,
    compressed as make web-run serves it (tools/web/serve.py)."""

    def __init__(self, folder):
        self.folder = os.path.abspath(folder)
        self.server = serve.server(folder, handler_class=ProbingHandler)
        self.server.probe = None  # a script for every page to run first, when set
        self.server.hold = None  # a ScriptHold, when set
        self.server.pause = None  # a PagePause, when set
        self.server.errors = []  # "status path" of each answer of 400 or more
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def take_errors(self):
        taken, self.server.errors[:] = list(self.server.errors), []
        return taken

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class BrowserError(AssertionError):
    pass


class Browser:
    """Headless Chromium or Firefox ESR behind browser.js, one request at a time."""

    def __init__(self, node_modules, out_dir, kind="chromium"):
        self.profile = tempfile.mkdtemp(prefix="zenk-chromium-")
        self.log_path = os.path.join(out_dir, "browser.log")
        self.log = open(self.log_path, "w")
        env = dict(os.environ, NODE_PATH=os.path.abspath(node_modules))
        self.process = subprocess.Popen(["node", BROWSER_JS, self.profile, kind], env=env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self.log, text=True)
        self.next_id = 0
        self.held_events = []  # events WebGame.take_messages keeps for a later page
        # browser.js's answers, a line each, as they come ("" at its end).
        self.answers = queue.Queue()
        threading.Thread(target=self.read_answers, daemon=True).start()

    def read_answers(self):
        for line in self.process.stdout:
            self.answers.put(line)
        self.answers.put("")

    def request(self, name, timeout=60, **fields):
        self.next_id += 1
        fields.update(request=name, id=self.next_id)
        self.process.stdin.write(json.dumps(fields) + "\n")
        self.process.stdin.flush()
        # The answer with this request's id: one to an earlier request that
        # timed out comes late, and is not this one's.
        deadline = time.monotonic() + timeout
        while True:
            try:
                line = self.answers.get(timeout=max(0, deadline - time.monotonic()))
            except queue.Empty:
                line = ""
            if not line:
                raise BrowserError("no answer from the browser to %s within %d s (see %s)"
                                   % (name, timeout, self.log_path))
            answer = json.loads(line)
            if answer["id"] == self.next_id:
                break
            print("browser.js: a late answer to request %s, left unused" % answer["id"],
                  file=self.log, flush=True)
        if not answer["ok"]:
            raise BrowserError("%s failed: %s" % (name, answer["error"]))
        return answer["value"]

    def close(self):
        try:
            self.process.stdin.close()
            self.process.wait(30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(10)
        finally:
            self.log.close()
            shutil.rmtree(self.profile, ignore_errors=True)


class WebGame:
    """One run of the game in a fresh page of `browser`."""

    def __init__(self, browser, site_url, data_dir, out_dir, name="zenk"):
        self.browser = browser
        self.url = site_url
        self.out_dir = out_dir
        self.name = name
        self.tiles = zp.TileMatcher(os.path.join(data_dir, "gfx", "tiles.bmp"))
        self.keys = []  # (seconds since start, key) of every press, for reports
        self.messages = []  # (type, text) of everything the console was told
        self.last_picture = None
        self.released_at = None  # the frame count when a key was last let go
        self.started = time.monotonic()
        self.page = None  # the number browser.js gave this game's page

    # -- start and end ------------------------------------------------------

    def start(self, timeout=30, width=800, height=600, **options):
        """Opens the page; `options` go to browser.js's open (script, cache)."""
        self.open(width=width, height=height, **options)
        self.wait_for("window.Module && Module.framesShown >= 1", timeout, "the first frame")

    def open(self, **options):
        """Opens the page alone; `options` go to browser.js's open."""
        self.started = time.monotonic()
        self.page = self.browser.request("open", url=self.url, **options)

    def evaluate(self, expression):
        return self.browser.request("evaluate", expression=expression)

    def wait_for(self, expression, timeout, what):
        try:
            self.browser.request("waitFor", timeout=timeout + 10, expression=expression,
                                 timeout_ms=timeout * 1000)
        except BrowserError as error:
            raise BrowserError("waiting for %s: %s\nconsole:\n%s"
                               % (what, error, self.console_text())) from None

    def frames(self):
        return self.evaluate("Module.framesShown || 0")

    def ended(self):
        return self.evaluate("Module.exitStatus !== undefined")

    def wait_frames(self, count, since=None):
        """Waits until the game has shown `count` more frames than `since`
        (now, if not given), or has ended."""
        since = self.frames() if since is None else since
        self.wait_for("Module.framesShown >= %d || Module.exitStatus !== undefined"
                      % (since + count), 20, "%d frames" % count)

    def wait_hint_played(self, what, timeout=30):
        """Waits until the hint has played its steps and the page's history
        holds them all: the history takes a step in at the top of the frame
        after the one that showed it, so one frame more than the hint."""
        self.wait_for("document.getElementById('hint').dataset.stage === ''", timeout, what)
        self.wait_frames(2)

    def hold_still(self, expression, what, frames=30, seconds=0.5):
        """Watches a page expression through a quiet spell of at least
        `frames` frames and `seconds` seconds, from now: the test fails when
        its value changes in the spell. Where nothing must happen, this is
        what shows that nothing did."""
        watch = ("(() => { const value = JSON.stringify(%s);"
                 " const spell = window.zenkStill || (window.zenkStill = {value,"
                 " until: performance.now() + %d, frames: (Module.framesShown || 0) + %d});"
                 " return value !== spell.value || (performance.now() > spell.until"
                 " && (Module.framesShown >= spell.frames || Module.exitStatus !== undefined));"
                 " })()" % (expression, seconds * 1000, frames))
        self.evaluate("delete window.zenkStill")
        self.wait_for(watch, seconds + 20, "a quiet spell of %d frames (%s)" % (frames, what))
        changed = self.evaluate("(() => { const spell = window.zenkStill; delete window.zenkStill;"
                                " return JSON.stringify(%s) !== spell.value ? [spell.value,"
                                " JSON.stringify(%s)] : null; })()" % (expression, expression))
        if changed:
            raise AssertionError("%s: %s changed from %s to %s while nothing was to happen"
                                 % (what, expression, changed[0], changed[1]))

    def wait_exit(self, timeout=20):
        self.wait_for("Module.exitStatus !== undefined", timeout, "the end of the game")
        return self.evaluate("Module.exitStatus")

    def stop(self):
        self.take_messages()

    # -- the console ----------------------------------------------------------

    def take_messages(self):
        """Everything the console was told on this game's page, and the
        problems of any other page the test opened (those come to whichever
        game looks first), named as such."""
        if self.page is None:
            return self.messages  # the page never opened
        events = self.browser.held_events + self.browser.request("events")
        # A later page's events wait for its own game to look.
        self.browser.held_events = [event for event in events if event["page"] > self.page]
        for event in events:
            if event["page"] == self.page:
                self.messages.append((event["type"], event["text"]))
            elif event["page"] < self.page and event["type"] in PROBLEMS:
                self.messages.append((event["type"], "(on page %d, before this one) %s"
                                      % (event["page"], event["text"])))
        return self.messages

    def output(self):
        """What the game wrote to standard output, as the console got it."""
        return "".join(text + "\n" for kind, text in self.take_messages() if kind == "log")

    def problems(self):
        return [(kind, text) for kind, text in self.take_messages() if kind in PROBLEMS]

    def console_text(self):
        return "\n".join("%s: %s" % message for message in self.take_messages()[-30:])

    # -- keys ---------------------------------------------------------------

    def press(self, key):
        """One press of a key: down, held until the game has shown two frames
        (so it has taken the press), then up. The next press waits until the
        game has taken the release too."""
        if self.released_at is not None:
            self.wait_frames(2, self.released_at)
        self.keys.append((time.monotonic() - self.started, key))
        dom_key = DOM_KEYS[key]
        self.browser.request("keyDown", key=dom_key)
        self.wait_frames(2)
        self.browser.request("keyUp", key=dom_key)
        self.released_at = self.frames()

    # -- the screen ---------------------------------------------------------

    def picture(self, selector="#canvas"):
        png = base64.b64decode(self.browser.request("canvas", selector=selector))
        self.last_picture = png
        ppm = subprocess.run([zp.CONVERT, "png:-", "-depth", "8", "ppm:-"], input=png,
                             capture_output=True, check=True, timeout=30).stdout
        return zp.read_ppm(ppm)

    def screen(self, selector="#canvas"):
        """The tile numbers the canvas shows now, 140 of them."""
        return self.tiles.grid(*self.picture(selector))

    def wait_screen(self, expected, what, timeout=20, selector="#canvas"):
        deadline = time.monotonic() + timeout
        while True:
            shown = self.screen(selector)
            if shown == list(expected):
                return
            if time.monotonic() > deadline:
                break
            time.sleep(0.01)
        saved = self.save_picture(what)
        keys = " ".join("%.2f:%s" % press for press in self.keys[-12:])
        raise zp.GameError("%s: the canvas does not show the expected board.\n"
                           "expected:\n%s\nshown (* differs):\n%s\ncanvas: %s\n"
                           "last keys pressed (seconds:key): %s\nconsole:\n%s"
                           % (what, zp.format_grid(expected), zp.format_grid(shown, expected),
                              saved, keys, self.console_text()))

    def wait_view(self, board, what, timeout=20):
        """Waits until the frame last shown was drawn from `board`: its cells
        and the figure's cell, as the game publishes them (Module.gameView)."""
        expected = json.dumps([board.cells, board.col, board.row], separators=(",", ":"))
        try:
            self.wait_for("(view => view && JSON.stringify([view.cells, view.col, view.row]) === %s)"
                          "(Module.gameView)" % json.dumps(expected), timeout, what)
        except BrowserError as error:
            view = self.evaluate("Module.gameView")
            shown = zp.Board(view["cells"], view["col"], view["row"]).screen() if view else []
            keys = " ".join("%.2f:%s" % press for press in self.keys[-12:])
            raise zp.GameError("%s: the game's view is not the expected board.\nexpected:\n%s\n"
                               "shown (* differs):\n%s\nlast keys pressed (seconds:key): %s\n%s"
                               % (what, zp.format_grid(board.screen()),
                                  zp.format_grid(shown, board.screen()), keys, error)) from None

    def save_picture(self, what):
        if not self.last_picture:
            return "none"
        safe = "".join(ch if ch.isalnum() else "_" for ch in what)[:60]
        path = os.path.join(self.out_dir, "%s-%s.png" % (self.name, safe))
        with open(path, "wb") as f:
            f.write(self.last_picture)
        return path
