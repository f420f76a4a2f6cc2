#!/usr/bin/python3
"""The generator's levels against a second opinion that shares nothing with
it: the play tests' rules model (tests/play/zenkplay.py) and the plain
breadth-first search over it (tests/solver/bfs_oracle.py).

EasyLevels: `zenk-solve --generate easy SEED` for a table of seeds, read
back from the text format; the search finds the fewest steps its comment
gives. DailyList: each day of data/daily/days.txt is cleared by its moves in
its steps, on the tier its weekday calls for; no two days have the same
level or mirror images of one; the search confirms the first easy days'
fewest steps. Arguments: --generate's bad tier and seeds.

Run one with: generatedLevelsTest.py DailyList (CTest does). The
environment names the solver (ZENK_SOLVER) and the source tree
(ZENK_SOURCE)."""

import datetime
import os
import re
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "solver"))
sys.path.insert(0, os.path.join(HERE, "..", "play"))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import bfs_oracle  # noqa: E402
import ctestunit  # noqa: E402
import zenkplay  # noqa: E402

SOLVER = os.environ.get("ZENK_SOLVER", "")
SOURCE = os.environ.get("ZENK_SOURCE", os.path.join(HERE, "..", ".."))

LEGEND = {"#": zenkplay.WALL, ".": zenkplay.FLOOR, "_": zenkplay.HOLE, "S": 0, "D": 1, "G": 2, "T": 3,
          "F": zenkplay.PLAYER_TILE, "@": zenkplay.FLOOR}
WEEK = ["easy", "easy", "medium", "medium", "hard", "hard", "hard"]  # Monday first


def read_level(text):
    """Title, comment, cells and start of one level in the text format, as
    docs/levels.md places it on the board (centred, rounding up and left)."""
    keys = dict(re.findall(r"^(Title|Comment): (.*)$", text, re.M))
    rows = [line for line in text.splitlines() if line and not re.match(r"^[A-Za-z]+:", line)]
    width = max(len(row) for row in rows)
    left, top = (zenkplay.COLUMNS - width) // 2, (zenkplay.ROWS - len(rows)) // 2
    cells = [zenkplay.WALL] * (zenkplay.COLUMNS * zenkplay.ROWS)
    start = None
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            cells[(left + c) + (top + r) * zenkplay.COLUMNS] = LEGEND[ch]
            if ch == "@":
                start = (left + c, top + r)
    return keys, cells, start


def grid_of(cells, start):
    return bfs_oracle.Grid(zenkplay.COLUMNS, zenkplay.ROWS, cells, *start)


def read_code(code):
    cells, start = code.split("@")
    col, row = start.split(",")
    return [int(ch) for ch in cells], (int(col), int(row))


def mirrors(cells, start):
    """The level and its three mirror images, each as a hashable key."""
    keys = []
    for across in (False, True):
        for down in (False, True):
            def at(c, r):
                return cells[(zenkplay.COLUMNS - 1 - c if across else c)
                             + (zenkplay.ROWS - 1 - r if down else r) * zenkplay.COLUMNS]
            flipped = tuple(at(c, r) for r in range(zenkplay.ROWS) for c in range(zenkplay.COLUMNS))
            col = zenkplay.COLUMNS - 1 - start[0] if across else start[0]
            row = zenkplay.ROWS - 1 - start[1] if down else start[1]
            keys.append((flipped, col, row))
    return keys


def run(*args):
    return subprocess.run([SOLVER] + [str(arg) for arg in args], capture_output=True, text=True, timeout=120)


def needs_solver(test):
    if not SOLVER:
        test.skipTest("no solver given (ZENK_SOLVER)")


class EasyLevels(unittest.TestCase):
    def test_the_search_finds_the_fewest_steps_the_comment_gives(self):
        needs_solver(self)
        for seed in (0, 1, 2, 3, 17, 8812, 4294967295):
            with self.subTest(seed=seed):
                result = run("--generate", "easy", seed)
                self.assertEqual(result.returncode, 0, result.stderr)
                keys, cells, start = read_level(result.stdout)
                self.assertEqual(keys["Title"], "Easy puzzle %d" % seed)
                steps = int(re.match(r"Fewest steps (\d+), rating \d+$", keys["Comment"]).group(1))
                self.assertTrue(8 <= steps <= 16, steps)
                verdict = bfs_oracle.verdict(grid_of(cells, start))
                self.assertRegex(verdict, r"^solvable %d( choose .*)?$" % steps)


class DailyList(unittest.TestCase):
    def days(self):
        with open(os.path.join(SOURCE, "data", "daily", "days.txt")) as f:
            return [line.split() for line in f if line.strip() and not line.startswith("#")]

    def test_each_day_is_cleared_by_its_moves_on_its_tier(self):
        first = datetime.date(2027, 1, 1)
        days = self.days()
        self.assertGreaterEqual(len(days), 460)
        for n, (date, tier, seed, steps, rating, code, moves) in enumerate(days):
            with self.subTest(date=date):
                day = first + datetime.timedelta(days=n)
                self.assertEqual(date, day.isoformat())
                self.assertEqual(tier, WEEK[day.weekday()])
                self.assertTrue(0 <= int(seed) - int(day.strftime("%Y%m%d")) < 8)
                cells, start = read_code(code)
                self.assertEqual(bfs_oracle.replay(grid_of(cells, start), moves), int(steps))

    def test_no_two_days_share_a_level_or_its_mirror_image(self):
        seen = {}
        for date, _, _, _, _, code, _ in self.days():
            for key in mirrors(*read_code(code)):
                self.assertNotIn(key, seen, "%s is %s again, or its mirror image" % (date, seen.get(key)))
            seen[mirrors(*read_code(code))[0]] = date

    def test_the_search_confirms_the_first_easy_days_fewest_steps(self):
        easy = [day for day in self.days() if day[1] == "easy"][:12]
        for date, _, _, steps, _, code, _ in easy:
            with self.subTest(date=date):
                self.assertRegex(bfs_oracle.verdict(grid_of(*read_code(code))),
                                 r"^solvable %s( choose .*)?$" % steps)


class Arguments(unittest.TestCase):
    def test_a_good_tier_and_seed_print_a_level(self):
        needs_solver(self)
        result = run("--generate", "medium", 8812)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Title: Medium puzzle 8812\n", result.stdout)
        self.assertRegex(result.stdout, r"(?m)^Comment: Fewest steps \d+, rating \d+$")

    def test_bad_ones_get_one_line_and_status_2(self):
        needs_solver(self)
        for args in (["extreme", "1"], ["Easy", "1"], ["easy", "4294967296"], ["easy", "-1"],
                     ["easy", "12a"], ["easy", ""], ["easy", "+5"], ["easy", "1e3"], ["hard"],
                     ["easy", "1", "2"]):
            with self.subTest(args=args):
                result = run("--generate", *args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                if len(args) == 2:
                    self.assertRegex(result.stderr, r"^zenk-solve: --generate takes [^\n]*\n$")


if __name__ == "__main__":
    ctestunit.main()
