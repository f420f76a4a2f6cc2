"""ZENK on a phone or tablet: the page on a touch screen of a phone's size
(a mobile viewport with touch, its pixel ratio), played by swipes and taps
through the DevTools protocol's touch events, its canvas checked against the
rules after every step as the key tests check it (and, on a phone's screen
too, the offline copy: offline_tests.py). Also the app's icons against the
generator and the manifest. Run by web_play_tests.py, whose browser, site
and cases these share.
"""

import collections
import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest

import help_tests
import webplay as wpt
import webgame
from webplay import WebCase, pt, zp

# Screens as (width, height, device pixel ratio), in CSS pixels.
PHONE = (390, 844, 3)
SCREENS = {
    "phone in portrait": PHONE,
    "phone in landscape": (844, 390, 3),
    "small phone": (360, 640, 2),
    "tablet": (768, 1024, 2),
    "tablet on its side": (1024, 768, 2),
}
MARGIN = 8  # the page's margin around the board (zenk.css)

SWIPES = {"Up": (0, -1), "Down": (0, 1), "Left": (-1, 0), "Right": (1, 0)}
ARROWS = {"ArrowUp": "U", "ArrowDown": "D", "ArrowLeft": "L", "ArrowRight": "R"}
BUTTONS = {"r": "#restart", "z": "#undo", "h": "#hint"}  # the keys the buttons beside the board give

BOX = """(selector => { const r = document.querySelector(selector).getBoundingClientRect();
  return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
          width: r.width, height: r.height}; })"""

PAGE_AT_REST = """({scrollX, scrollY, scale: visualViewport.scale,
  selected: String(getSelection()), width: document.documentElement.scrollWidth})"""

# Counts the key presses that reach the board, trusted or made by touch.js.
COUNT_KEYS = """(() => { window.zenkKeyDowns = [];
  document.getElementById('canvas').addEventListener('keydown',
    event => window.zenkKeyDowns.push(event.key)); })()"""


class TouchGame(webgame.WebGame):
    """A WebGame whose key presses are made by touch: an arrow by a swipe
    across the board, or by a tap on the cell next to the figure; Up and
    Down by swipes, Return by a tap on the board, R, Z and H by the Restart,
    Undo and Hint buttons. With `arrows` "buttons", the arrows are taps on
    the direction buttons.
    `by_touch` False presses real keys instead, to get somewhere quickly."""

    arrows = "swipe"
    by_touch = True
    figure = None  # gives the figure's cell as the rules have it

    def box(self, selector="#canvas"):
        return self.evaluate("%s(%r)" % (BOX, selector))

    def cell_centre(self, col, row):
        box = self.box()
        return (box["left"] + (col + 0.5) * box["width"] / zp.COLUMNS,
                box["top"] + (row + 0.5) * box["height"] / zp.ROWS)

    def tap(self, x, y):
        self.browser.request("tap", x=x, y=y)

    def swipe(self, name):
        box = self.box()
        dx, dy = SWIPES[name]
        reach = 1.5 * box["width"] / zp.COLUMNS
        self.browser.request("swipe", x=box["left"] + box["width"] / 2,
                             y=box["top"] + box["height"] / 2, dx=dx * reach, dy=dy * reach)

    def press(self, key):
        if not self.by_touch:
            return super().press(key)
        self.keys.append((0, "touch:" + key))
        if key in SWIPES and self.arrows == "buttons":
            box = self.box('#directions [data-key="%s"]' % key)
            self.tap(box["left"] + box["width"] / 2, box["top"] + box["height"] / 2)
        elif key in ("Up", "Down", "Left", "Right") and self.arrows == "tap":
            col, row = self.figure()
            dx, dy = SWIPES[key]
            self.tap(*self.cell_centre(col + dx, row + dy))
        elif key in SWIPES:
            self.swipe(key)
        elif key == "Return":
            self.tap(*self.cell_centre(zp.COLUMNS // 2, zp.ROWS // 2))
        elif key in BUTTONS:
            box = self.box(BUTTONS[key])
            self.tap(box["left"] + box["width"] / 2, box["top"] + box["height"] / 2)
        else:
            raise ValueError("no touch gives the key %r" % key)


def walk_lengths(board):
    """The fewest steps over floor alone from the figure to each cell."""
    start = (board.col, board.row)
    lengths = {start: 0}
    frontier = collections.deque([start])
    while frontier:
        col, row = frontier.popleft()
        for dc, dr in zp.STEPS.values():
            cell = (col + dc, row + dr)
            if cell not in lengths and board.get(*cell) == zp.FLOOR:
                lengths[cell] = lengths[(col, row)] + 1
                frontier.append(cell)
    return lengths


class PhoneCase(WebCase):
    def play(self, screen=PHONE, arrows="swipe", **options):
        width, height, ratio = screen
        game_class = type("TouchGame", (TouchGame,), {"arrows": arrows})
        play = super().play(width=width, height=height, phone={"ratio": ratio},
                            game_class=game_class, **options)
        play.game.figure = lambda: (play.board.col, play.board.row)
        return play

    def assertPageAtRest(self, game):
        """Nothing a finger did scrolled, zoomed or selected anything."""
        rest = game.evaluate(PAGE_AT_REST)
        self.assertEqual((rest["scrollX"], rest["scrollY"], rest["scale"], rest["selected"]),
                         (0, 0, 1, ""), rest)


class PhoneLayoutTest(PhoneCase):
    def test_the_board_fills_the_screen_with_its_box_kept_from_the_first_paint(self):
        for name, screen in SCREENS.items():
            width, height, ratio = screen
            with self.subTest(name):
                play = self.play(screen, script=FIRST_BOX)
                game = play.game
                box = game.box()
                page = game.evaluate("({innerWidth, innerHeight, scrollWidth:"
                                     " document.documentElement.scrollWidth})")
                # Whole on the first screen, no sideways scrolling.
                self.assertGreaterEqual(box["left"], 0, box)
                self.assertGreaterEqual(box["top"], 0, box)
                self.assertLessEqual(box["right"], width, box)
                self.assertLessEqual(box["bottom"], height, box)
                self.assertLessEqual(page["scrollWidth"], width, page)
                # The game's proportions, to a device pixel.
                self.assertAlmostEqual(box["height"], box["width"] * zp.ROWS / zp.COLUMNS,
                                       delta=1 / ratio, msg=box)
                # As wide as the screen less its margins in portrait, as tall
                # in landscape (but for a desktop-sized tablet layout).
                if width < height:
                    self.assertGreaterEqual(box["width"], width - 2 * MARGIN - 1 / ratio, box)
                elif height < 600:
                    self.assertGreaterEqual(box["height"], height - 2 * MARGIN - 1 / ratio, box)
                else:
                    self.assertGreaterEqual(box["width"], 0.85 * width, box)
                # The board's box did not move or change from the first paint on,
                # nor did the screen readers' grid's cells when the game named them.
                self.assertEqual(game.evaluate("window.zenkFirstBox"), box)
                self.assertEqual(game.evaluate("window.zenkFirstCells"), game.evaluate(GRID_CELLS))
                self.assertEqual(game.evaluate("window.zenkShifts"), [], name)
                # The controls and help below the board, or beside it; Undo
                # beside Restart.
                restart, undo, hint = (game.box(button) for button in ("#restart", "#undo", "#hint"))
                for button in (restart, undo, hint):
                    self.assertGreaterEqual(min(button["width"], button["height"]), 48, button)
                if width > height and height < 600:
                    self.assertGreaterEqual(restart["left"], box["right"], restart)
                else:
                    self.assertGreaterEqual(restart["top"], box["bottom"], restart)
                self.assertEqual(undo["top"], restart["top"], (restart, undo))
                self.assertGreater(undo["left"], restart["right"], (restart, undo))
                self.assertLessEqual(undo["right"], width, undo)
                self.assertLessEqual(hint["right"], width, hint)
                # The dead-end warning, the longest thing the status line
                # says, fits it whole.
                shown = game.evaluate(WARNING_FITS)
                self.assertIn(help_tests.WARNING, shown["text"])
                self.assertLessEqual(shown["height"], shown["room"], shown)
                # The help speaks of touch on a touch screen.
                text = game.evaluate("document.getElementById('help').innerText")
                self.assertIn("Swipe", text)
                self.assertNotIn("Arrow keys", text)
                if name == "phone in portrait" and wpt.CONFIG.phone_screenshot:
                    game.browser.request("screenshot", fullPage=False,
                                         path=os.path.abspath(wpt.CONFIG.phone_screenshot))
                play.check_console(self)  # before the next page replaces this one

    def test_a_page_that_comes_in_parts_moves_nothing_it_painted(self):
        """On a slow network the page comes in parts, and a browser may paint
        what it has so far. A row of buttons is centred: painted without
        its last items, its first ones would move when the rest came."""
        for before in ('<a href="levels.html">My levels', '<button id="hint"'):
            with self.subTest(before):
                wpt.SITE.server.pause = webgame.PagePause("index.html", before)
                try:
                    # Not from the offline copy, which an earlier test's
                    # visit leaves, and which gives the page whole.
                    play = self.play(SCREENS["small phone"], script=FIRST_BOX, cache=False)
                finally:
                    wpt.SITE.server.pause = None
                self.assertEqual(play.game.evaluate("window.zenkShifts"), [])
                play.check_console(self)

    def test_a_key_press_shows_the_keys_in_the_help_too(self):
        play = self.play()
        play.game.by_touch = False
        play.step(next(d for d in "UDLR" if play.board.outcome(d) == "walk"))
        text = play.game.evaluate("document.getElementById('help').innerText")
        self.assertIn("Arrow keys", text)
        self.assertIn("Swipe", text)


# The status line with the dead-end warning in it, as the solver's word
# that the board cannot be cleared brings it (dead-end.js), and then taken
# back.
WARNING_FITS = """(() => { const status = document.getElementById("status");
  ZenkHub.emit("clearable", false);
  const shown = {text: status.textContent, height: status.scrollHeight, room: status.clientHeight};
  ZenkHub.emit("clearable", null);
  return shown; })()"""

# The boxes of the cells of the screen readers' grid, which the game names.
GRID_CELLS = """[...document.querySelectorAll("#board-grid [role=cell]")].map(cell => {
  const r = cell.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })"""

# Where the board's box stood when the page was first laid out, and the
# grid's cells in the first frame that has them, before the game's code
# arrived and named them; and every layout shift from the page's start on,
# each with where its sources moved from and to.
FIRST_BOX = """(() => { window.zenkShifts = [];
const rect = r => [r.x, r.y, r.width, r.height].map(Math.round).join(",");
new PerformanceObserver(list => list.getEntries().forEach(shift => window.zenkShifts.push({
    value: shift.value, nodes: shift.sources.map(s => s.node && ((s.node.id || s.node.nodeName) + " in "
      + (s.node.parentElement && s.node.parentElement.closest("[id]") || {}).id + " from "
      + rect(s.previousRect) + " to " + rect(s.currentRect)))})))
  .observe({type: "layout-shift", buffered: true});
document.addEventListener("DOMContentLoaded", () => {
  const r = document.getElementById("canvas").getBoundingClientRect();
  window.zenkFirstBox = {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
                         width: r.width, height: r.height}; });
(function cells() {
  const found = %s;
  if (found.length) window.zenkFirstCells = found; else requestAnimationFrame(cells); })(); })();""" % GRID_CELLS


class TouchPlayTest(PhoneCase):
    def test_a_whole_level_played_by_swipes(self):
        play = self.play(arrows="swipe")
        play.solve_level()
        self.assertEqual(play.level, 2)
        self.assertPageAtRest(play.game)

    def test_a_whole_level_played_by_taps_on_the_next_cell(self):
        play = self.play(arrows="tap")
        play.solve_level()
        self.assertEqual(play.level, 2)
        self.assertPageAtRest(play.game)

    def test_a_tap_on_a_far_floor_cell_walks_there_one_key_per_step(self):
        play = self.play()
        game = play.game
        game.evaluate(COUNT_KEYS)
        lengths = walk_lengths(play.board)
        far = max(lengths, key=lengths.get)
        self.assertGreaterEqual(lengths[far], 3, "level 1 has no far cell to walk to")
        game.tap(*game.cell_centre(*far))
        play.board.col, play.board.row = far
        play.expect("after a tap on %s, %d steps away" % (far, lengths[far]))
        self.assertEqual(len(game.evaluate("window.zenkKeyDowns")), lengths[far])

        # A tap on a cell the figure cannot walk to, or that is no floor,
        # does nothing: a wall, a piece two cells off, a cell off the board.
        pieces = [(col, row) for row in range(zp.ROWS) for col in range(zp.COLUMNS)
                  if play.board.get(col, row) in zp.PIECES
                  and abs(col - play.board.col) + abs(row - play.board.row) > 1]
        wall = next((col, row) for row in range(zp.ROWS) for col in range(zp.COLUMNS)
                    if play.board.get(col, row) == zp.WALL)
        for cell in [wall, pieces[0]]:
            game.tap(*game.cell_centre(*cell))
        box = game.box()
        game.tap(box["right"] + 4 if box["right"] + 4 < 390 else box["left"] / 2, box["bottom"] + 2)
        game.hold_still("[window.zenkKeyDowns.length, Module.gameView]", "taps that mean nothing")
        self.assertEqual(len(game.evaluate("window.zenkKeyDowns")), lengths[far])
        play.expect("after taps that mean nothing")

    def test_restart_by_its_button(self):
        play = self.play()
        restart = play.game.box("#restart")
        self.assertIn("Restart", play.game.evaluate("document.getElementById('restart').textContent"))
        self.assertGreaterEqual(min(restart["width"], restart["height"]), 48)
        path = play.board.find({"slide"})
        for direction in path:
            play.step(direction)
        self.assertNotEqual(play.board.key(), zp.Board.level(pt.CONFIG.data, 1).key())
        play.restart()  # a tap on the button
        self.assertPageAtRest(play.game)

    def test_undo_and_hint_by_their_buttons(self):
        play = self.play(script=help_tests.RECORD_EVENTS)
        game = play.game
        path = play.board.find({"slide"})
        for direction in path[:-1]:
            play.step(direction)
        before = play.board.copy()
        play.step(path[-1])
        game.press("z")  # a tap on Undo
        play.board = before
        play.expect("after a tap on Undo")
        self.assertEqual(len(help_tests.events(game, "undo")), 1)

        # A tap on Hint marks the piece and moves nothing; two more walk to
        # it and push it, as the rules have it: the push the first named,
        # one a shortest way starts with, as the oracle has them.
        game.press("h")
        game.wait_for("document.getElementById('hint').dataset.stage === '1'", 30, "Hint's mark")
        game.hold_still(help_tests.STILL, "a tap on Hint")
        play.expect("after a tap on Hint")
        self.assertEqual(help_tests.events(game, "hint"), [])
        push = help_tests.hinted_push(self, play.board, game.evaluate(
            "document.getElementById('status').textContent"))
        game.press("h")
        game.press("h")
        game.wait_for("document.getElementById('hint').dataset.stage === ''", 30, "Hint's push")
        keys = help_tests.events(game, "hint")
        self.assertTrue(keys and set(keys) <= set(ARROWS), keys)
        ways = [ARROWS[key] for key in keys]
        help_tests.check_walk(self, play.board, ways[:-1], push, "the keys Hint pressed")
        self.assertEqual(ways[-1], push.direction, "the push Hint pressed")
        for way in ways[:-1]:
            play.board.step(way)
        self.assertEqual(play.board.step(ways[-1]), push.outcome, "the push Hint pressed")
        play.expect("after three taps on Hint")
        self.assertPageAtRest(game)

    def test_the_kind_selection_by_swipes_and_a_tap(self):
        play = self.play()
        play.game.by_touch = False  # keys to the level with a merge of gems
        path = play.reach({"merge-choice"})
        self.assertIsNotNone(path, "no level offers a merge of two kind-2 pieces")
        for direction in path[:-1]:
            play.step(direction)
        play.game.by_touch = True

        direction = path[-1]
        dc, dr = zp.STEPS[direction]
        merged = (play.board.col + 2 * dc, play.board.row + 2 * dr)
        play.game.press(zp.ARROW_KEYS[direction])
        play.board.step(direction)
        play.expect_offer(merged, "the selection opens")
        # Swipes up and down turn the offer; sideways ones and the Restart
        # button do nothing here, as Left, Right and R do not.
        for key in ["Up", "Up", "Down", "Left", "Right", "r", "Up"]:
            if key in ("Up", "Down"):
                play.turn_offer(key)
            else:
                play.game.press(key)
            play.expect_offer(merged, "offer after a touch for %s" % key)
        chosen = play.offer
        play.game.press("Return")  # a tap on the board confirms
        play.board.set(merged[0], merged[1], chosen)
        play.expect("after a tap confirmed kind %d" % chosen)
        play.step(next(d for d in "UDLR" if play.board.outcome(d) == "walk"))
        self.assertEqual(play.board.get(*merged), chosen)

    def test_gestures_never_move_or_zoom_the_page(self):
        play = self.play()
        game = play.game
        self.assertGreater(game.evaluate("document.documentElement.scrollHeight"), PHONE[1],
                           "the page must be taller than the screen for this test")
        box = game.box()
        left, top = box["left"] + 4, box["top"] + 4
        # Long swipes from the board's corners, past its edges and off the screen,
        # a double tap, a long press and a pinch.
        for dx, dy in ((0, 600), (0, -300), (300, 0), (-300, 0)):
            game.browser.request("swipe", x=left + box["width"] / 2, y=top + box["height"] / 2,
                                 dx=dx, dy=dy, moves=12)
        game.browser.request("pinch", x=left + box["width"] / 2, y=top + box["height"] / 2)
        for _ in range(2):
            game.tap(left, top)
        game.browser.request("swipe", x=left, y=top, dx=1, dy=1, moves=30)
        game.hold_still(PAGE_AT_REST, "after the gestures")
        self.assertPageAtRest(game)


# Turns the direction buttons on before the page's own scripts run, as a
# visit after the player turned them on; and off again, for the tests after
# (the browser's profile is the whole run's).
BUTTONS_ON = "localStorage.setItem('zenk-direction-buttons', 'on');"
BUTTONS_OFF = "localStorage.removeItem('zenk-direction-buttons')"
DIRECTIONS = ("Up", "Down", "Left", "Right")


class DirectionButtonsTest(PhoneCase):
    def test_the_switch_shows_four_buttons_found_by_name_that_clear_level_1(self):
        import a11y_tests  # loaded by the runner by then
        game_play = self.play(arrows="buttons", script=BUTTONS_OFF)
        game = game_play.game
        self.addCleanup(game.evaluate, BUTTONS_OFF)
        tree = a11y_tests.Heard(game.browser.request("axTree"))
        switch = tree.find("checkbox", "Direction buttons")
        self.assertIsNotNone(switch, "no switch named Direction buttons")
        order = [node["id"] for node in tree.all()]
        self.assertLess(order.index(switch["id"]), order.index(tree.find("application")["id"]),
                        "the switch comes before the board")
        self.assertEqual([tree.find("button", name) for name in DIRECTIONS], [None] * 4, "shown while off")

        box = game.box("#direction-switch")
        game.tap(box["left"] + box["width"] / 2, box["top"] + box["height"] / 2)
        def shown(tree):
            return all(tree.find("button", name) for name in DIRECTIONS)
        a11y_tests.hear_when(game.browser, shown, lambda tree: "the direction buttons are not in the tree")
        self.assertEqual(game.evaluate("localStorage.getItem('zenk-direction-buttons')"), "on")
        for name in DIRECTIONS:
            button = game.box('#directions [data-key="%s"]' % name)
            self.assertGreaterEqual(min(button["width"], button["height"]), 48, (name, button))
            self.assertLessEqual(button["right"], PHONE[0], (name, button))

        game_play.solve_level()  # every arrow a tap on its button
        self.assertEqual(game_play.level, 2)
        self.assertPageAtRest(game)

    def test_with_the_buttons_on_the_board_fits_every_screen_from_the_first_paint(self):
        for name, screen in SCREENS.items():
            width, height, ratio = screen
            with self.subTest(name):
                play = self.play(screen, script=BUTTONS_ON + FIRST_BOX)
                game = play.game
                self.addCleanup(game.evaluate, BUTTONS_OFF)
                box = game.box()
                self.assertGreaterEqual(box["top"], 0, box)
                self.assertLessEqual(box["right"], width, box)
                self.assertLessEqual(box["bottom"], height, box)
                self.assertEqual(game.evaluate("window.zenkFirstBox"), box)
                self.assertEqual(game.evaluate("window.zenkShifts"), [], name)
                self.assertTrue(game.evaluate("document.getElementById('direction-switch').checked"))
                for direction in DIRECTIONS:
                    button = game.box('#directions [data-key="%s"]' % direction)
                    self.assertGreaterEqual(min(button["width"], button["height"]), 48, button)
                    self.assertLessEqual(button["right"], width, button)
                    beside = button["left"] >= box["right"] or button["top"] >= box["bottom"]
                    self.assertTrue(beside, "%s over the board: %s" % (direction, button))
                play.check_console(self)


SOURCE = os.path.normpath(os.path.join(webgame.HERE, "..", "..", ".."))
WEB_SOURCE = os.path.join(SOURCE, "src", "platform", "web", "game")


class AppIconTest(unittest.TestCase):
    def test_the_app_icons_are_the_generators_and_the_manifests_sizes(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, os.path.join(SOURCE, "tools", "tiles", "make_tiles.py"),
                            os.path.join(out, "tiles.bmp"), "--web-icon-dir", out], check=True)
            with open(os.path.join(WEB_SOURCE, "manifest.webmanifest")) as f:
                icons = json.load(f)["icons"]
            self.assertEqual({icon["purpose"] for icon in icons}, {"any", "maskable"})
            for icon in icons:
                with open(os.path.join(out, icon["src"]), "rb") as f:
                    made = f.read()
                with open(os.path.join(WEB_SOURCE, "icons", icon["src"]), "rb") as f:
                    self.assertEqual(f.read(), made, "%s differs from what make_tiles.py draws"
                                     % icon["src"])
                width, height = struct.unpack(">II", made[16:24])  # the PNG's header
                self.assertEqual("%dx%d" % (width, height), icon["sizes"], icon["src"])
