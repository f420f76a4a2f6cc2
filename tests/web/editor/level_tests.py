"""The level editor in the run's browser: its verdict set against the
desktop zenk-solve on small levels drawn here, a level drawn with mouse and
touch and downloaded for zenk-solve, a map file opened. And what every suite
on a page of levels shares: PageCase, levels drawn here (drawn, LEVELS),
their links, and zenk-solve's word on them.
Boards are read back from the canvases and checked by the rules model of
tests/support/rulesModel/zenkplay.py. Run by web_play_tests.py, which sets RUNNER.
"""

import argparse
import os
import re
import subprocess
import tempfile
import time
import unittest

import webgame
from webgame import zp

import play_tests as pt

# The runner's browser, site and page player (webplay.WebPlay), filled in
# by web_play_tests.py before any test runs.
RUNNER = argparse.Namespace()

# A level drawn as 10 rows of 14: wall #, floor ., hole O, pieces 0 to 3,
# the start @ on floor, or x on a wall.
SYMBOLS = {"#": zp.WALL, ".": zp.FLOOR, "O": zp.HOLE, "@": zp.FLOOR, "x": zp.WALL,
           "0": 0, "1": 1, "2": 2, "3": 3}


def drawn(*middle, top=3):
    """A level: the rows given, in the middle of a board of walls, below
    `top` rows of them."""
    rows = ["#" * zp.COLUMNS] * top + list(middle)
    rows += ["#" * zp.COLUMNS] * (zp.ROWS - len(rows))
    cells, start = [], None
    for row, line in enumerate(rows):
        assert len(line) == zp.COLUMNS, line
        for col, symbol in enumerate(line):
            cells.append(SYMBOLS[symbol])
            if symbol in "@x":
                start = (col, row)
    return zp.Board(cells, *start)


def link_of(board):
    return "level=%s@%d,%d" % ("".join(map(str, board.cells)), board.col, board.row)


def carried_solution(test, link, board):
    """The solution a link to `board` carries (&solution=), checked by the
    rules model to clear the board: its steps."""
    match = re.search(r"#%s&solution=([UDLR0-3]+)(&show)?$" % re.escape(link_of(board)), link)
    test.assertTrue(match, "%r carries no solution of the level" % link)
    played = board.copy()
    moves = zp.parse_moves(match.group(1))
    for direction, choice in moves:
        test.assertNotIn(played.step(direction, choice), ("collide", "hole"), link)
    test.assertTrue(played.solved(), "the solution in %r leaves pieces" % link)
    return len(moves)


def write_map(board, folder, name="level.dat"):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write("14\n10\n" + "".join("%d\n" % value for value in board.cells))
    return path


def solver(*args):
    return subprocess.run([pt.CONFIG.solver] + [str(arg) for arg in args],
                          capture_output=True, text=True, timeout=120)


def desktop_verdict(board, folder):
    """zenk-solve --check on the board's map file: its verdict line."""
    path = write_map(board, folder)
    output = solver("--check", path, board.col, board.row).stdout
    return re.search(r"^verdict: (.*)$", output, re.M).group(1)


def desktop_verdict_alone(board, folder):
    """zenk-solve --verdict on the board's map file, for a level too large
    for --check's search of every position."""
    path = write_map(board, folder)
    return solver("--verdict", path, board.col, board.row).stdout.strip()


def solution(board, folder):
    path = write_map(board, folder)
    result = solver("--moves", path, board.col, board.row)
    if result.returncode != 0:
        raise AssertionError("zenk-solve finds no solution: " + result.stderr)
    return zp.parse_moves(result.stdout)


# Small levels and the verdict each must get, in the editor and from zenk-solve.
LEVELS = {
    "solvable without a choice": (drawn("###@.1.1..####"), "solvable in 3 steps"),
    "solvable with a choice": (drawn("###@.2.23..###"),
                               "solvable in 4 steps, choosing the triangle"),
    "unsolvable": (drawn("###@.0...#####"), "no solution"),
    "not enclosed": (drawn("...@.1.1..####"), "not enclosed"),
    "no piece": (drawn("###@.....#####"), "no piece"),
    "a start on a wall": (drawn("###x.1.1..####"), "the start is not on floor"),
}


class PageCase(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="zenk-levels-")
        self.addCleanup(subprocess.run, ["rm", "-rf", "--one-file-system", self.scratch])

    def editor(self, level=None):
        """The editor in a fresh page, on `level` (a board) if given."""
        game = webgame.WebGame(RUNNER.browser, RUNNER.site.url + "editor.html"
                               + ("#" + link_of(level) if level else ""),
                               pt.CONFIG.data, pt.CONFIG.out, self.id().rsplit(".", 1)[-1])
        self.addCleanup(self.check_console, game)
        game.open(width=1000, height=1100)
        self.wait_verdict(game)
        return game

    def check_console(self, game):
        problems = game.problems()
        self.assertFalse(problems, "the console reported:\n%s"
                         % "\n".join("%s: %s" % problem for problem in problems))

    def wait_verdict(self, game):
        game.wait_for("document.getElementById('verdict').dataset.state === 'done'", 30,
                      "the verdict")
        return game.evaluate("document.getElementById('verdict').textContent")


class EditorTest(PageCase):
    def test_the_verdict_on_small_levels_agrees_with_zenk_solve(self):
        for name, (board, expected) in LEVELS.items():
            with self.subTest(name):
                self.assertEqual(desktop_verdict(board, self.scratch), expected)
                game = self.editor(board)
                self.assertEqual(self.wait_verdict(game), expected)
                self.assertEqual(game.screen("#editor-board"), board.screen())

    def cell_point(self, game, col, row):
        box = game.evaluate("(() => { const r = document.getElementById('editor-board')"
                            ".getBoundingClientRect(); return [r.left, r.top, r.width]; })()")
        size = box[2] / zp.COLUMNS
        return box[0] + (col + 0.5) * size, box[1] + (row + 0.5) * size

    def test_a_level_drawn_by_mouse_and_touch_downloads_for_zenk_solve(self):
        board = LEVELS["no piece"][0].copy()
        game = self.editor(board)
        downloads = os.path.join(self.scratch, "downloads")
        os.mkdir(downloads)
        if RUNNER.browser_kind == "chromium":
            game.browser.request("downloadTo", path=downloads)

        values = {"disc": 1, "hole": zp.HOLE, "floor": zp.FLOOR, "wall": zp.WALL}

        def draw(tool, cells, touch=False):
            game.browser.request("click", selector="#tool-" + tool)
            points = [self.cell_point(game, col, row) for col, row in cells]
            if touch:
                game.browser.request("tap", x=points[0][0], y=points[0][1])
            else:
                game.browser.request("mouse", actions=[["down", *points[0]]]
                                     + [["move", *point] for point in points[1:]]
                                     + [["up", *points[-1]]])
            for col, row in cells:
                if tool == "start":
                    board.col, board.row = col, row
                else:
                    board.set(col, row, values[tool])

        steps = [
            ("disc", [(5, 3)], False, "no solution"),
            ("hole", [(7, 3)], False, "solvable in 3 steps"),
            ("floor", [(2, 3), (1, 3), (0, 3)], False, "not enclosed"),
            ("wall", [(0, 3)], False, "solvable in 3 steps"),
            ("start", [(4, 3)], True, "solvable in 2 steps"),
        ]
        for tool, cells, touch, expected in steps:
            draw(tool, cells, touch)
            what = "after drawing %s on %s" % (tool, cells)
            game.wait_for("document.getElementById('verdict').dataset.state === 'done' && "
                          "document.getElementById('verdict').textContent === %r" % expected,
                          30, "the verdict %r %s (it says %r)" % (expected, what, game.evaluate(
                              "document.getElementById('verdict').textContent")))
            game.wait_screen(board.screen(), what, selector="#editor-board")
            self.assertEqual(desktop_verdict(board, self.scratch), expected, what)

        # The link opens the same level in the game page's terms, with the
        # solution found.
        self.assertEqual(game.evaluate("location.hash"), "#" + link_of(board))
        play = game.evaluate("document.getElementById('play').getAttribute('href')")
        self.assertTrue(play.startswith("index.html#"), play)
        self.assertEqual(carried_solution(self, play, board), 2)

        # Download: the map file the desktop tools read, its start in its name.
        # Elsewhere this part is listed as skipped, with why.
        with self.subTest("the download"):
            if RUNNER.browser_kind != "chromium":
                self.skipTest("downloads are let through by Chromium's DevTools protocol alone")
            game.browser.request("click", selector="#download")
            path = os.path.join(downloads, "zenk-level-4-3.dat")
            deadline = time.monotonic() + 20
            while not os.path.exists(path) and time.monotonic() < deadline:
                time.sleep(0.05)
            self.assertEqual(zp.read_map(path), board.cells)
            checked = solver("--check", path, 4, 3)
            self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
            self.assertIn("\nverdict: solvable in 2 steps\n", checked.stdout)

    def test_open_reads_a_map_file_and_refuses_a_broken_one(self):
        game = self.editor()
        self.assertEqual(self.wait_verdict(game), "no piece")
        level5 = zp.Board.level(pt.CONFIG.data, 5)
        with open(zp.map_path(pt.CONFIG.data, 5)) as f:
            text = f.read()
        named = os.path.join(self.scratch, "zenk-level-6-5.dat")
        with open(named, "w") as f:
            f.write(text)
        game.browser.request("upload", selector="#open-file", path=named)
        game.wait_for("document.getElementById('verdict').textContent.startsWith('solvable')", 30,
                      "the verdict on level 5")
        self.assertEqual(self.wait_verdict(game), "solvable in 32 steps, choosing the triangle")
        game.wait_screen(level5.screen(), "level 5 opened", selector="#editor-board")
        if RUNNER.screenshot:
            game.browser.request("screenshot", path=os.path.abspath(RUNNER.screenshot))

        broken = os.path.join(self.scratch, "broken.dat")
        with open(broken, "w") as f:
            f.write(" ".join(text.split()[:2] + ["9"] + text.split()[3:]))
        game.browser.request("upload", selector="#open-file", path=broken)
        game.wait_for("document.getElementById('note').textContent.includes('not a level')", 10,
                      "the note on the broken file")
        self.assertIn("a cell value is '9'", game.evaluate(
            "document.getElementById('note').textContent"))
        self.assertEqual(game.screen("#editor-board"), level5.screen())
