"""ZENK in the browser as a player meets it: the web build (make web) served
on 127.0.0.1 and played in Debian's headless Chromium with real key presses,
its canvas read back and checked against the rules after every key. The
desktop play tests' own cases run here too, on a page instead of a window.
With --browser firefox or webkit, the suite's core (CORE) runs in Firefox
ESR or WebKitGTK instead, or the tests named.

  python3 tests/web/web_play_tests.py --site build-web --data data \\
      --solver build/zenk-solve --node-modules build-emcc/node/node_modules \\
      [--browser chromium|firefox|webkit] [--out DIR] [--screenshot docs/web.png]
      [--phone-screenshot docs/phone.png] [TestName ...]
"""

import argparse
import collections
import json
import os
import re
import sys
import time
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
# The harness, and a folder of suites for each folder of the page's sources
# (src/platform/web), each suite importing the others by name.
for folder in ("support", "game", "editor", "levels"):
    sys.path.insert(0, os.path.join(HERE, folder))

import collection_tests  # noqa: E402
import help_tests  # noqa: E402
import level_tests  # noqa: E402
import webdriver  # noqa: E402
import webgame  # noqa: E402

import play_tests as pt  # noqa: E402
import zenkplay as zp  # noqa: E402

# canvas_each_step: the board is read from the canvas after every step, not
# only at each level's start (main says when).
CONFIG = argparse.Namespace(screenshot=None, phone_screenshot=None, node_modules=None,
                            browser="chromium", canvas_each_step=True)
BROWSER = None
SITE = None

TITLE = "AmigaOS4 ZENK  -  By the ZENK team"
START_LINES = ["Map object created", "Map_sizeX: 100", "Map_sizeY: 30",
               "Loading map maps/map_01.dat"]
CUES = ("push", "colli", "restart", "next", "rotate")


def cue_lengths():
    """Each cue's length in seconds, from its WAV file; the tests tell the
    cues apart by it."""
    lengths = {}
    for cue in CUES:
        with wave.open(os.path.join(pt.CONFIG.data, "sounds", cue + ".wav")) as f:
            lengths[cue] = f.getnframes() / f.getframerate()
    return lengths


WEB_PAGES = os.path.join(HERE, "..", "..", "src", "platform", "web")


def part_globals():
    """The globals the game page's parts declare ("var ZenkHub = ..."), in
    the order the page's source lists the parts for the build to join."""
    with open(os.path.join(WEB_PAGES, "game", "index.html")) as f:
        block = re.split(r"<!-- join[^>]*-->", f.read())[1].split("<!-- end join -->")[0]
    declared = []
    for name in re.findall(r'src="([^"]+)"', block):
        sources = [os.path.join(WEB_PAGES, folder, name) for folder in os.listdir(WEB_PAGES)]
        with open(next(path for path in sources if os.path.isfile(path))) as f:
            declared += re.findall(r"^var (Zenk\w+) =", f.read(), re.M)
    return declared


class WebPlay(pt.Play):
    """The desktop tests' Play, on a page: a run of the game together with
    the board the rules say it must show."""

    def __init__(self, test, name, width=800, height=600, link=None,
                 game_class=webgame.WebGame, **options):
        """`link`, a zp.Board: the page is opened on its level link, and plays
        it in the last level's place."""
        page = "" if link is None else "index.html#" + level_tests.link_of(link)
        self.game = game_class(BROWSER, SITE.url + page, pt.CONFIG.data, pt.CONFIG.out, name)
        test.addCleanup(self.game.stop)
        test.addCleanup(self.check_console, test)
        self.level = 1 if link is None else zp.LAST_LEVEL
        self.board = zp.Board.level(pt.CONFIG.data, 1) if link is None else link.copy()
        self.offer = 0
        self.outcomes = collections.Counter()
        self.ended = False
        self.level_on_canvas = None
        self.game.start(width=width, height=height, **options)
        self.expect("level %d at start" % self.level)

    def expect(self, what):
        """The board on the canvas; or, where the canvas is read only at each
        level's start, between those in the view its frames are drawn from,
        which shows a key lost or taken twice at the step it happens."""
        if CONFIG.canvas_each_step or self.level != self.level_on_canvas:
            super().expect(what)
            self.level_on_canvas = self.level
        else:
            self.game.wait_view(self.board, "level %d, %s" % (self.level, what))

    def check_console(self, test):
        """Runs when the test ends: the console got no error of any kind."""
        problems = self.game.problems()
        for kind, text in self.game.messages:
            if kind not in ("log",) and (kind, text) not in problems:
                print("console %s: %s" % (kind, text), file=sys.stderr)
        test.assertFalse(problems, "the console reported:\n%s"
                         % "\n".join("%s: %s" % problem for problem in problems))

    def sounds(self):
        return self.game.evaluate(
            "window.zenkSounds.map(s => ({what: s.what, duration: s.duration,"
            " frames: s.frames, element: s.element}))")


class WebCase(pt.PlayTestCase):
    def play(self, **options):
        return WebPlay(self, self.id().rsplit(".", 1)[-1], **options)


# The desktop play tests' cases, played on the page.
class RulesTest(WebCase, pt.RulesTest):
    pass


class KindSelectionTest(WebCase, pt.KindSelectionTest):
    pass


class QuitTest(WebCase, pt.QuitTest):
    test_closing_the_window_ends_the_game_with_status_0 = None  # a page has no window to close

    def test_escape_ends_the_game_and_the_page_says_so(self):
        play = self.play()
        play.game.press("Escape")
        self.assertEqual(play.game.wait_exit(), 0)
        self.assertEqual(play.game.output().splitlines(), START_LINES + ["Map object deleted"])
        self.assertEqual(play.game.evaluate("document.getElementById('ended').hidden"), False)
        self.assertIn("You left the game", play.game.evaluate(
            "document.getElementById('ended-text').textContent"))
        self.assertEqual(play.game.evaluate("document.activeElement.id"), "again")

        # Play again: a fresh game from level 1.
        play.game.browser.request("click", selector="#again")
        play.game.wait_for("window.Module && Module.framesShown >= 1 && !Module.exitStatus",
                           30, "the new game")
        play.game.released_at = None
        play.expect("level 1 after Play again")


class WholeGameTest(WebCase, pt.WholeGameTest):
    def test_the_solutions_play_all_fifteen_levels_to_the_end(self):
        super().test_the_solutions_play_all_fifteen_levels_to_the_end()
        game = self.last_play.game
        # Every level change, line for line, as the desktop game writes them.
        expected = list(START_LINES)
        for level in range(2, zp.LAST_LEVEL + 1):
            expected += ["Loading map maps/map_%02d.dat" % level, "level complete"]
        expected.append("Map object deleted")
        self.assertEqual(game.output().splitlines(), expected)
        self.assertIn("All fifteen levels solved", game.evaluate(
            "document.getElementById('ended-text').textContent"))
        # And said, last, to a screen reader: the log as Chromium's
        # accessibility tree has it. The other engines give the tests no
        # such tree; there the page's log is read instead.
        if CONFIG.browser == "chromium":
            said = sys.modules["a11y_tests"].Heard(game.browser.request("axTree")).log()
        else:
            said = game.evaluate("[...document.querySelectorAll('#announcements > *')]"
                                 ".map(line => line.textContent)")
        self.assertEqual(said[-1:], ["All fifteen levels solved: the game is over. Well done!"])
        # The solver's answers on the boards of its own solutions: never a
        # dead end (and each level's last board was said to be clearable).
        self.assertNotIn(False, help_tests.events(game, "clearable"))
        self.assertEqual(help_tests.events(game, "dead-end"), [])

    def play(self, **size):
        self.last_play = ClearableAnswered(self, "whole-game", script=help_tests.RECORD_EVENTS, **size)
        return self.last_play


class ClearableAnswered(WebPlay):
    """A WebPlay that, before the step that clears a level, waits until the
    page has heard from its solver that the board in play can be cleared: a
    push says nothing ("clearable" null) until the solver's answer, so the
    last word since the level began must be true."""

    HEARD_CLEARABLE = """(() => {
      const events = window.zenkEvents, level = events.map(e => e[0]).lastIndexOf("level");
      const said = events.slice(level + 1).filter(e => e[0] === "clearable");
      return said.length > 0 && said[said.length - 1][1] === true; })()"""

    def step(self, direction, choice=None):
        after = self.board.copy()
        after.step(direction, self.offer if choice is None else choice)
        if after.solved():
            self.game.wait_for(self.HEARD_CLEARABLE, 30, "the solver's word that level %d's last"
                               " board can be cleared" % self.level)
        return super().step(direction, choice)


class PageTest(WebCase):
    def test_the_page_shows_the_game_and_the_board_takes_the_keyboard(self):
        play = self.play(width=900, height=700)
        game = play.game
        # The game's one canvas; the hint's marks (hint-marks.js) have a
        # canvas of their own over it, hidden until Hint marks something.
        self.assertEqual(game.evaluate("document.querySelectorAll('canvas:not(#hint-marks)').length"), 1)
        self.assertTrue(game.evaluate("document.getElementById('hint-marks').hidden"))
        self.assertEqual(game.evaluate("document.activeElement.id"), "canvas")
        self.assertEqual(game.evaluate("document.querySelector('title').text"), TITLE)
        text = game.evaluate("document.body.innerText")
        for words in ("ZENK", "by the ZENK team", "Arrow keys", "Escape", "Return",
                      "How to play"):
            self.assertIn(words, text)
        self.assertEqual(game.output().splitlines(), START_LINES)

        # The first board is level 1's file, cell for cell, with the player
        # over the start cell and nowhere else.
        shown = game.screen()
        cells = zp.read_map(zp.map_path(pt.CONFIG.data, 1))
        start = 5 + 3 * zp.COLUMNS
        self.assertEqual(shown[start], zp.PLAYER_TILE)
        for index, value in enumerate(cells):
            if index != start:
                self.assertEqual(shown[index], value, "cell (%d, %d)"
                                 % (index % zp.COLUMNS, index // zp.COLUMNS))
        if CONFIG.screenshot:
            game.browser.request("screenshot", path=os.path.abspath(CONFIG.screenshot))

    def test_the_board_is_scaled_by_whole_steps_to_fit_the_window(self):
        for width, height in ((800, 600), (1400, 1000), (2000, 1500)):
            play = self.play(width=width, height=height)
            box = play.game.evaluate(
                "(() => { const c = document.getElementById('canvas');"
                " const r = c.getBoundingClientRect();"
                " return {w: r.width, h: r.height, top: r.top, innerW: innerWidth,"
                " innerH: innerHeight, rendering: getComputedStyle(c).imageRendering}; })()")
            play.check_console(self)  # before the next page replaces this one
            scale = box["w"] / zp.WINDOW_WIDTH
            self.assertEqual(scale, int(scale), box)
            self.assertEqual(box["h"], scale * zp.WINDOW_HEIGHT, box)
            self.assertEqual(box["rendering"], "pixelated")
            self.assertLessEqual(box["top"] + box["h"], box["innerH"], box)
            self.assertTrue((scale + 1) * zp.WINDOW_WIDTH > box["innerW"]
                            or box["top"] + (scale + 1) * zp.WINDOW_HEIGHT > box["innerH"],
                            "a larger step would fit: %s" % box)

    def test_the_game_loads_through_its_worker_and_plays_without_one(self):
        fetched_by_page = ("performance.getEntriesByType('resource')"
                           ".map(entry => entry.name.split('/').pop())")
        # load-worker.js fetches the data and compiles the code; the page's
        # own thread fetches neither, and the game plays as ever.
        play = self.play()
        fetched = play.game.evaluate(fetched_by_page)
        self.assertIn("zenk.js", fetched)
        self.assertNotIn("zenk.wasm", fetched)
        self.assertNotIn("zenk.data", fetched)
        self.assertEqual(play.game.output().splitlines(), START_LINES)
        play.step(next(d for d in "UDLR" if play.board.outcome(d) == "walk"))
        play.check_console(self)  # before the next page replaces this one

        # A browser that gives the page no worker: zenk.js fetches and
        # compiles everything itself, and the game is the same.
        play = self.play(script="window.Worker = undefined;")
        fetched = play.game.evaluate(fetched_by_page)
        self.assertIn("zenk.wasm", fetched)
        self.assertIn("zenk.data", fetched)
        self.assertEqual(play.game.output().splitlines(), START_LINES)
        play.step(next(d for d in "UDLR" if play.board.outcome(d) == "walk"))

    def test_the_first_paint_waits_for_no_file_but_the_page_and_the_parts_start_in_order(self):
        """The page's scripts are held back until the page has painted: the
        page's look and layout.js come in the page itself, so the heading,
        the board's box and the buttons are painted with no other file
        fetched and no part run, and the box stays where it was painted. The
        parts reach the page as one file, asked for only once the page has
        painted, which starts them in the order the page's source lists
        them, the hub first; and the game plays."""
        hold = SITE.server.hold = webgame.ScriptHold(let_through=set())
        self.addCleanup(setattr, SITE.server, "hold", None)
        self.addCleanup(hold.release, [])
        started = part_globals()
        self.assertEqual("ZenkHub", started[0])
        # Each global a part declares notes its name when the part sets it.
        note_starts = """window.zenkPartsStarted = [];
            for (const name of %s) Object.defineProperty(window, name, { configurable: true,
                set(value) {
                    zenkPartsStarted.push(name);
                    Object.defineProperty(window, name, { value, writable: true, configurable: true });
                } });""" % json.dumps(started)
        painted_boxes = """Object.fromEntries(Array.from(
            document.querySelectorAll("h1, #canvas, #controls button"), element => {
                const box = element.getBoundingClientRect();
                return [element.id || element.tagName, [box.x, box.y, box.width, box.height]]; }))"""

        class PaintFirst(webgame.WebGame):
            def start(self, timeout=30, **options):
                self.browser.request("open", url=self.url, loaded=False, **options)
                self.wait_for("performance.getEntriesByName('first-contentful-paint').length",
                              timeout, "the first paint, the scripts held")
                self.at_paint = self.evaluate("({ boxes: %s, started: zenkPartsStarted.slice(),"
                                              " scripts: Array.from(document.scripts, script =>"
                                              " [script.getAttribute('src'), script.defer]) })"
                                              % painted_boxes)
                deadline = time.monotonic() + timeout
                while "/zenk-parts.js" not in hold.held:
                    if time.monotonic() > deadline:
                        raise AssertionError("the parts were never asked for: %s" % hold.held)
                    time.sleep(0.05)
                hold.release([])
                self.wait_for("window.Module && Module.framesShown >= 1", timeout, "the first frame")

        play = WebPlay(self, "scripts held", game_class=PaintFirst, cache=False, script=note_starts)
        at_paint = play.game.at_paint
        arrived_before_paint = play.game.evaluate("""(() => {
            const paint = performance.getEntriesByName("first-contentful-paint")[0].startTime;
            return performance.getEntriesByType("resource")
                .filter(entry => entry.responseEnd < paint && /[.](js|css)$/.test(new URL(entry.name).pathname))
                .map(entry => entry.name.split("/").pop()); })()""")
        self.assertEqual([], arrived_before_paint)
        self.assertEqual([], play.game.evaluate("Array.from(document.querySelectorAll("
                                                "'link[rel=stylesheet]'), link => link.href)"))
        # In the page: layout.js, and after-paint.js, which adds the parts'
        # script once the page has painted.
        self.assertEqual([[None, False], [None, False]], at_paint["scripts"][:2])
        self.assertEqual([["zenk-parts.js", False]] * (len(at_paint["scripts"]) - 2), at_paint["scripts"][2:])
        # The first script the page asked for (the browser may look for a
        # new offline copy, sw.js, from an earlier test's visit, any time).
        self.assertEqual("/zenk-parts.js", [path for path in hold.held if path != "/sw.js"][0])
        asked_for_after_paint = play.game.evaluate("""(() => {
            const paint = performance.getEntriesByName("first-contentful-paint")[0].startTime;
            return performance.getEntriesByType("resource").filter(entry =>
                entry.name.endsWith("/zenk-parts.js") && entry.startTime >= paint).length; })()""")
        self.assertEqual(1, asked_for_after_paint)
        self.assertEqual([], at_paint["started"])
        self.assertEqual({"H1", "canvas", "restart", "undo", "redo", "hint"}, set(at_paint["boxes"]))
        for name, (x, y, width, height) in at_paint["boxes"].items():
            self.assertTrue(width > 0 and height > 0, name)
        self.assertEqual(at_paint["boxes"]["canvas"], play.game.evaluate(painted_boxes)["canvas"])
        self.assertEqual(started, play.game.evaluate("zenkPartsStarted"))
        play.step(next(d for d in "UDLR" if play.board.outcome(d) == "walk"))

    def test_arrows_play_without_scrolling_and_a_held_key_is_one_step(self):
        play = self.play(width=800, height=400)  # the page is taller than that
        game = play.game
        self.assertGreater(game.evaluate("document.documentElement.scrollHeight"), 400)
        def walks_twice(d):
            after = play.board.copy()
            return after.step(d) == "walk" and after.outcome(d) == "walk"
        direction = next(d for d in "UDLR" if walks_twice(d))
        # A key held long enough for the browser to repeat it: one step all
        # the same, as on a desktop.
        key = webgame.DOM_KEYS[zp.ARROW_KEYS[direction]]
        game.browser.request("keyDown", key=key)
        game.wait_frames(2)
        for _ in range(3):
            game.browser.request("keyDown", key=key)  # puppeteer sends these as repeats
            game.wait_frames(2)
        game.browser.request("keyUp", key=key)
        game.released_at = game.frames()
        play.board.step(direction)
        play.expect("one step for a held key")
        for direction in "UDLR":
            play.step(direction)
        self.assertEqual(game.evaluate("window.scrollY"), 0)


class SoundTest(WebCase):
    def test_the_tune_starts_with_the_first_key_and_repeats(self):
        play = self.play()
        game = play.game
        game.hold_still("window.zenkSounds.length", "before the first key")
        self.assertEqual(play.sounds(), [], "no sound before the first key")

        play.restart()  # R: the first key press; level 1 restarts with the restart cue
        game.wait_for("window.zenkSounds.some(s => s.what === 'play')", 10, "the tune")
        tune = [s for s in play.sounds() if s["what"] == "play"]
        self.assertEqual(len(tune), 1)
        game.wait_for("!window.zenkMedia[0].paused && window.zenkMedia[0].currentTime > 0",
                      10, "the tune to play")
        # From its first source, the MP3 that every iPhone plays.
        self.assertEqual(game.evaluate("window.zenkMedia[0].currentSrc.split('/').pop()"), "Zenk.mp3")

        # Near its end the tune stops; the game starts it again from the top,
        # once, even when the mixer hears of the end some frames late.
        game.evaluate("""(() => {
            const tune = window.zenkMedia[0], heard = tune.onended;
            tune.onended = () => setTimeout(() => heard.call(tune), 300);
            tune.currentTime = tune.duration - 0.3; })()""")
        game.wait_for("window.zenkSounds.filter(s => s.what === 'play').length === 2",
                      10, "the tune to start again")
        game.wait_for("!window.zenkMedia[0].paused && window.zenkMedia[0].currentTime < 5",
                      10, "the tune to play from its start")
        game.hold_still("window.zenkSounds.filter(s => s.what === 'play').length", "the tune once again")
        self.assertEqual(len([s for s in play.sounds() if s["what"] == "play"]), 2)

    def test_the_tune_plays_from_the_first_encoding_the_browser_can_play(self):
        # The page asks the browser which encodings it plays; a browser
        # that plays no Ogg (Safari on iOS before 18.4) or no MP3 hears the
        # other. Neither is fetched before the first key.
        refusing = """(() => { const can = HTMLMediaElement.prototype.canPlayType;
          HTMLMediaElement.prototype.canPlayType = function (type) {
            return /^audio\\/%s/.test(type) ? "" : can.call(this, type); }; })();"""
        fetched = ("[...new Set(performance.getEntriesByType('resource')"
                   ".map(entry => entry.name.split('/').pop()).filter(name => name.startsWith('Zenk.')))]")
        for refused, heard in ((None, "Zenk.mp3"), ("ogg", "Zenk.mp3"), ("mpeg", "Zenk.ogg")):
            with self.subTest(refused=refused):
                play = self.play(script=refusing % refused if refused else None)
                game = play.game
                game.hold_still(fetched, "before the first key")
                self.assertEqual(game.evaluate(fetched), [], "a tune fetched before the first key")
                play.restart()
                game.wait_for("window.zenkMedia.length && !window.zenkMedia[0].paused"
                              " && window.zenkMedia[0].currentTime > 0", 10, "the tune to play")
                self.assertEqual(game.evaluate("window.zenkMedia[0].currentSrc.split('/').pop()"), heard)
                self.assertEqual(game.evaluate(fetched), [heard])
                play.check_console(self)  # before the next page replaces this one

    def test_a_push_plays_its_cue_and_a_merge_cuts_it_off(self):
        lengths = cue_lengths()
        self.assertEqual(len({round(length, 3) for length in lengths.values()}), len(CUES),
                         "two cues of one length cannot be told apart: %s" % lengths)

        def cue(duration):
            return next((name for name, length in lengths.items()
                         if duration is not None and abs(length - duration) < 0.001), duration)

        play = self.play()
        path = play.board.find({"merge-away"})
        self.assertIsNotNone(path, "level 1 has no merge")
        for direction in path[:-1]:
            before = len(play.sounds())
            outcome = play.step(direction)
            started = [cue(s["duration"]) for s in play.sounds()[before:] if s["what"] == "start"]
            if outcome in ("slide", "blocked"):
                self.assertEqual(started, ["push"], "step %s (%s)" % (direction, outcome))
            elif outcome in ("walk", "wall"):
                self.assertEqual(started, [], "step %s (%s)" % (direction, outcome))

        before = len(play.sounds())
        self.assertEqual(play.step(path[-1]), "merge-away")
        heard = [(s["what"], cue(s["duration"])) for s in play.sounds()[before:]
                 if s["what"] != "play"]
        # The push cue starts, the colli cue stops it on the one cue channel.
        # (The step before's cue, if still sounding, is stopped first.)
        self.assertEqual(heard[-3:], [("start", "push"), ("stop", "push"), ("start", "colli")])
        self.assertTrue(all(what == "stop" for what, _ in heard[:-3]), heard)


# The level editor, level links and Show solution (level_tests.py).
EditorTest = level_tests.EditorTest
LevelLinkTest = level_tests.LevelLinkTest
VerdictProgressTest = level_tests.VerdictProgressTest
FirstSolutionTest = level_tests.FirstSolutionTest
ShowSolutionTest = level_tests.ShowSolutionTest

# Levels as text, My levels and collections played from a link (collection_tests.py).
LevelTextTest = collection_tests.LevelTextTest
MyLevelsTest = collection_tests.MyLevelsTest
CollectionLinkTest = collection_tests.CollectionLinkTest

# Undo and Redo, the dead-end warning, Hint, the step count, and Show
# solution from here (help_tests.py).
UndoTest = help_tests.UndoTest
DeadEndTest = help_tests.DeadEndTest
HintTest = help_tests.HintTest
StepCountTest = help_tests.StepCountTest
ShowSolutionFromHereTest = help_tests.ShowSolutionFromHereTest

# The tests on a phone's screen, by touch (phone_tests.py), build on the
# cases above and share this run's browser and site: they import this file
# by its name, which must then be this very module, not a second copy.
sys.modules.setdefault("web_play_tests", sys.modules[__name__])
from phone_tests import *  # noqa: E402,F401,F403
# Played and drawn without sight, from the accessibility tree (a11y_tests.py).
from a11y_tests import *  # noqa: E402,F401,F403


# The suite's core, which every engine plays: the whole game, the editor's
# verdicts, a level link, the tune, a clean console, Hint's first stage and
# Redo. The other engines
# play the rest too when it is named, but for what Chromium's DevTools alone
# give (a phone's screen, downloads, a first visit, going offline); make
# test keeps them to the core, for its time.
CORE = [
    "WholeGameTest",
    "EditorTest.test_the_verdict_on_small_levels_agrees_with_zenk_solve",
    "LevelLinkTest.test_a_link_plays_its_level_r_restarts_it_and_its_solution_solves_it",
    "MyLevelsTest.test_my_levels_are_kept_and_reordered",
    "CollectionLinkTest.test_a_collection_link_plays_its_levels_in_order_to_the_end",
    "SoundTest.test_the_tune_starts_with_the_first_key_and_repeats",
    "PageTest.test_the_page_shows_the_game_and_the_board_takes_the_keyboard",
    "HintTest.test_the_first_press_marks_the_next_push_and_moves_nothing",
    "UndoTest.test_redo_steps_forward_through_what_undo_took_back_until_a_new_step",
]
# And what one engine's driver can do and the other's cannot: WebKitGTK's
# WebDriver cannot take the network away.
CORE_ALSO = {"firefox": ["MyLevelsTest.test_my_levels_open_with_no_network"]}


def main():
    global BROWSER, SITE
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--solver")
    parser.add_argument("--node-modules", required=True)
    parser.add_argument("--out", default=".")
    parser.add_argument("--screenshot", help="save a picture of the page here")
    parser.add_argument("--editor-screenshot", help="save a picture of the level editor here")
    parser.add_argument("--phone-screenshot", help="save a picture of the page on a phone here")
    parser.add_argument("--browser", choices=("chromium", "firefox", "webkit"), default="chromium",
                        help="the engine; Firefox and WebKitGTK run the suite's core unless "
                             "tests are named")
    parser.add_argument("--skipped", help="write a line here for each test skipped, with why")
    args, rest = parser.parse_known_args()
    if args.browser != "chromium" and not [arg for arg in rest if not arg.startswith("-")]:
        rest += CORE + CORE_ALSO.get(args.browser, [])
    pt.CONFIG.data = os.path.abspath(args.data)
    pt.CONFIG.solver = os.path.abspath(args.solver) if args.solver else None
    pt.CONFIG.out = os.path.abspath(args.out)
    CONFIG.screenshot = args.screenshot
    CONFIG.phone_screenshot = args.phone_screenshot
    CONFIG.node_modules = os.path.abspath(args.node_modules)
    CONFIG.browser = args.browser
    # Reading the canvas takes most of a step's time; the other engines read
    # it at each level's start, and Chromium after every step.
    CONFIG.canvas_each_step = args.browser == "chromium"
    os.makedirs(pt.CONFIG.out, exist_ok=True)
    SITE = webgame.Site(args.site)
    if args.browser == "webkit":
        BROWSER = webdriver.WebDriverBrowser(SITE, pt.CONFIG.out)
    else:
        BROWSER = webgame.Browser(args.node_modules, pt.CONFIG.out, args.browser)
    level_tests.RUNNER = argparse.Namespace(browser=BROWSER, site=SITE, play=WebPlay,
                                            browser_kind=args.browser,
                                            screenshot=args.editor_screenshot)
    try:
        program = unittest.main(argv=[sys.argv[0], "-v"] + rest, exit=False)
    finally:
        BROWSER.close()
        SITE.close()
    if args.skipped:
        with open(args.skipped, "w") as f:
            f.writelines("%s: %s\n" % (test.id(), why) for test, why in program.result.skipped)
    # A name or pattern that matches nothing, or only tests skipped here
    # (a part of a test skipped is a subtest's), tests nothing: a failure.
    skipped_whole = [test for test, _ in program.result.skipped if not hasattr(test, "test_case")]
    if program.result.testsRun == len(skipped_whole):
        sys.exit("no test ran (asked for: %s)" % (" ".join(rest) or "every test"))
    sys.exit(not program.result.wasSuccessful())


if __name__ == "__main__":
    main()
