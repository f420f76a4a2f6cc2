"""The game page in the run's browser: the desktop play tests' own cases
played on the page, the whole game to its end, and the page itself (its
layout, its scale, its worker, its first paint, the keyboard).
"""

import json
import os
import re
import sys
import time

import help_tests
import webgame
import webplay as wpt
from webplay import CONFIG, WebCase, WebPlay, pt, zp


TITLE = "AmigaOS4 ZENK  -  By the ZENK team"
START_LINES = ["Map object created", "Map_sizeX: 100", "Map_sizeY: 30",
               "Loading map maps/map_01.dat"]


WEB_PAGES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "src", "platform", "web")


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
        hold = wpt.SITE.server.hold = webgame.ScriptHold(let_through=set())
        self.addCleanup(setattr, wpt.SITE.server, "hold", None)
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
