"""Puzzles on the game page: a level of a tier made from a seed
(#puzzle=TIER-SEED), the puzzle of the day (#daily=YYYY-MM-DD), New puzzle,
and what is played, said above the board. The native side judges: the
levels zenk-solve --generate makes, the hashes tests/generate pins, the
days data/daily/days.txt ships; the rules model plays the solutions; the
title is heard in Chromium's accessibility tree. Run by web_play_tests.py.
"""

import datetime
import json
import os
import re
import shutil
import sys
import tempfile

import level_tests
import webgame
import webplay as wpt
from a11y_tests import Heard, hear_when
from level_tests import carried_solution, solution
from webplay import WebCase, pt, zp

ROOT = os.path.join(webgame.HERE, "..", "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "generate"))
import generatedLevelsTest as native  # noqa: E402  (read_level, WEEK)

FIFTEEN = "; here are the fifteen levels."


def pinned():
    """The tier, seed and hash of each level the generator's tests pin
    (tests/generate/generateTests.cpp)."""
    with open(os.path.join(ROOT, "tests", "generate", "generateTests.cpp")) as f:
        text = f.read()
    table = text[text.index("const Pinned pinned[]"):]
    table = table[:table.index("};")]
    pins = [(tier.lower(), int(seed), int(hash_, 16))
            for tier, seed, hash_ in re.findall(r"\{Tier::(\w+), (\d+)u?, 0x([0-9a-f]+)ull\}", table)]
    assert pins, "no pinned levels read"
    return pins


def fnv1a64(text):
    """The generator tests' hash (tests/generate/levelHash.h)."""
    value = 0xcbf29ce484222325
    for byte in text.encode():
        value = ((value ^ byte) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return value


def native_level(tier, seed):
    """zenk-solve --generate's level: (zp.Board, fewest steps, rating), or
    None when the seed made none."""
    result = level_tests.solver("--generate", tier, seed)
    if result.returncode == 1:
        return None
    assert result.returncode == 0, result.stderr
    keys, cells, start = native.read_level(result.stdout)
    steps, rating = re.match(r"Fewest steps (\d+), rating (\d+)$", keys["Comment"]).groups()
    return zp.Board(cells, *start), int(steps), int(rating)


def shipped_days():
    """data/daily/days.txt: date: (tier, zp.Board, fewest steps, moves)."""
    days = {}
    with open(os.path.join(pt.CONFIG.data, "daily", "days.txt")) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            date, tier, _, steps, _, level, moves = line.split()
            cells, col, row = re.match(r"^([0-7]{140})@(\d+),(\d+)$", level).groups()
            days[date] = (tier, zp.Board([int(c) for c in cells], int(col), int(row)), int(steps), moves)
    return days


def in_words(date):
    return "%d %s %d" % (date.day, date.strftime("%B"), date.year)


def heading(game, name):
    """The heading `name` in the accessibility tree, waited for."""
    def headings(tree):
        return [node["name"] for node in tree.all() if node["role"] == "heading"]
    tree = hear_when(game.browser, lambda tree: tree.find("heading", name),
                     lambda tree: "no heading %r in the accessibility tree; its headings: %r"
                     % (name, headings(tree)))
    return tree.find("heading", name)


def status(game):
    return game.evaluate("document.getElementById('status').textContent")


def best_steps(game):
    return json.loads(game.evaluate("localStorage.getItem('zenk-best-steps') || '{}'"))


class PuzzleLinkTest(WebCase):
    def test_the_page_makes_the_pinned_levels_as_zenk_solve_makes_them(self):
        for tier, seed, pin in pinned():
            with self.subTest("%s %d" % (tier, seed)):
                board, steps, rating = native_level(tier, seed)
                game = webgame.WebGame(wpt.BROWSER, wpt.SITE.url + "index.html#puzzle=%s-%d" % (tier, seed),
                                       pt.CONFIG.data, pt.CONFIG.out, "pinned-%s-%d" % (tier, seed))
                self.addCleanup(game.stop)
                game.start()
                level = game.evaluate("Module.linkedLevel")
                described = "%s@%d,%d %d %d" % (level["cells"], level["col"], level["row"],
                                                level["fewest"], level["rating"])
                self.assertEqual(fnv1a64(described), pin, described)
                self.assertEqual(([int(c) for c in level["cells"]], level["col"], level["row"],
                                  level["fewest"], level["rating"]),
                                 (board.cells, board.col, board.row, steps, rating))
                game.wait_screen(board.screen(), "the %s puzzle %d" % (tier, seed))
                self.assertFalse(game.problems())

    def test_a_puzzle_link_plays_its_level_and_zenk_solves_solution_clears_it(self):
        board, steps, _ = native_level("easy", 1)
        play = self.play(page="index.html#puzzle=easy-1", link=board)
        game = play.game
        heading(game, "Easy puzzle 1")
        self.assertEqual(game.evaluate("document.getElementById('step-count').textContent"),
                         "Steps: 0 · Fewest: %d" % steps)
        scratch = self.scratch()
        moves = solution(board, scratch)
        self.assertEqual(len(moves), steps)
        play.follow(moves)
        self.assertTrue(play.ended)
        self.assertEqual(game.wait_exit(), 1)
        self.assertEqual(game.evaluate("document.getElementById('ended-text').textContent"), "Solved")
        self.assertEqual(status(game), "Solved in %d steps. The fewest is %d." % (steps, steps))
        log = Heard(game.browser.request("axTree")).log()
        self.assertIn("Easy puzzle 1. %d pieces." % sum(v in zp.PIECES for v in board.cells), log)
        self.assertIn("Solved: Easy puzzle 1 is done.", log)
        self.assertEqual(best_steps(game).get("puzzle=easy-1"), steps)
        # Edit opens the level with its solution, from which the editor saves it to My levels;
        # Share gives the puzzle's own link.
        edit = game.evaluate("document.getElementById('link-edit').getAttribute('href')")
        self.assertTrue(edit.startswith("editor.html#"), edit)
        self.assertEqual(carried_solution(self, edit, board), steps)
        game.browser.request("click", selector="#link-share")
        self.assertTrue(game.evaluate("document.getElementById('link-shown').value")
                        .endswith("/index.html#puzzle=easy-1"))

    def test_every_bad_puzzle_link_is_named_and_the_fifteen_levels_play(self):
        cannot = "This puzzle link cannot be played: "
        not_a_day = "This puzzle of the day cannot be played: "
        seed_error = "its seed '%s' is not a number from 0 to 4294967295"
        bad = {
            "puzzle=hardy-1": cannot + "its tier 'hardy' is none of easy, medium and hard",
            "puzzle=Easy-1": cannot + "its tier 'Easy' is none of easy, medium and hard",
            "puzzle=easy": cannot + seed_error % "",
            "puzzle=easy-x1": cannot + seed_error % "x1",
            "puzzle=easy--1": cannot + seed_error % "-1",
            "puzzle=medium-4294967296": cannot + seed_error % "4294967296",
            "daily=2027-02-30": not_a_day + "'2027-02-30' is not a date",
            "daily=2027-1-04": not_a_day + "'2027-1-04' is not a date",
            "daily=today": not_a_day + "'today' is not a date",
        }
        for link, sentence in bad.items():
            with self.subTest(link):
                game = webgame.WebGame(wpt.BROWSER, wpt.SITE.url + "index.html#" + link,
                                       pt.CONFIG.data, pt.CONFIG.out, "bad-puzzle-link")
                self.addCleanup(game.stop)
                game.start()
                self.assertEqual(status(game), sentence + FIFTEEN)
                heading(game, "Level 1 of 15: Pairs")
                game.wait_screen(zp.Board.level(pt.CONFIG.data, 1).screen(), "level 1")
                self.assertIn("Loading map maps/map_01.dat", game.output())
                self.assertFalse(game.problems())

    def test_the_generators_cap_ends_a_seed_without_a_level_and_the_page_goes_on(self):
        """The worker's generate with a cap of two boards: no hard level,
        said as such, and the next request is answered as ever."""
        game = webgame.WebGame(wpt.BROWSER, wpt.SITE.url, pt.CONFIG.data, pt.CONFIG.out, "cap")
        self.addCleanup(game.stop)
        game.start()
        capped = game.evaluate("ZenkSolverClient().generate('hard', '7', 2)")
        self.assertEqual((capped["found"], capped["boards"], capped["seed"]), (False, 2, 7))
        self.assertNotIn("cells", capped)
        whole = game.evaluate("ZenkSolverClient().generate('hard', '7')")
        board, steps, _ = native_level("hard", 7)
        self.assertEqual((whole["found"], [int(c) for c in whole["cells"]], whole["steps"]),
                         (True, board.cells, steps))
        self.assertFalse(game.problems())

    def scratch(self):
        folder = tempfile.mkdtemp(prefix="zenk-puzzle-")
        self.addCleanup(shutil.rmtree, folder, True)
        return folder


class TitleLineTest(WebCase):
    def test_the_fifteen_levels_are_named_above_the_board_as_they_come(self):
        play = self.play()
        heading(play.game, "Level 1 of 15: Pairs")
        play.solve_level()
        heading(play.game, "Level 2 of 15: The Pit")
        # A heading, not the live region: the log says what happened, apart.
        tree = Heard(play.game.browser.request("axTree"))
        self.assertNotIn("Level 2 of 15: The Pit", tree.log())


class DailyTest(WebCase):
    def test_a_day_of_the_list_plays_its_level_under_its_title(self):
        days = shipped_days()
        date = sorted(days)[1]
        tier, board, steps, moves = days[date]
        play = self.play(page="index.html#daily=" + date, link=board)
        game = play.game
        heading(game, "Puzzle of the day, " + in_words(datetime.date.fromisoformat(date)))
        self.assertEqual(status(game), "")
        play.follow(zp.parse_moves(moves))
        self.assertEqual(game.wait_exit(), 1)
        self.assertEqual(status(game), "Solved in %d steps. The fewest is %d." % (steps, steps))
        self.assertEqual(best_steps(game).get("daily=" + date), steps)

    def test_todays_link_opens_todays_puzzle_by_utc(self):
        game = webgame.WebGame(wpt.BROWSER, wpt.SITE.url + "index.html#daily", pt.CONFIG.data,
                               pt.CONFIG.out, "today")
        self.addCleanup(game.stop)
        game.start()
        today = datetime.datetime.now(datetime.timezone.utc).date()
        self.assertEqual(game.evaluate("location.hash"), "#daily=" + today.isoformat())
        heading(game, "Puzzle of the day, " + in_words(today))
        days = shipped_days()
        if today.isoformat() in days:
            game.wait_screen(days[today.isoformat()][1].screen(), "today's puzzle")
            self.assertEqual(status(game), "")
        else:
            self.assertIn(status(game), ("Made on this device: past the shipped list.",
                                         "Made on this device: before the shipped list."))
        self.assertFalse(game.problems())

    def test_past_the_list_the_day_is_made_here_as_the_list_was_and_said_so(self):
        last = datetime.date.fromisoformat(max(shipped_days()))
        day = last + datetime.timedelta(days=1)
        tier = native.WEEK[day.weekday()]
        seed = int(day.strftime("%Y%m%d"))
        made = next(level for level in (native_level(tier, seed + tried) for tried in range(8)) if level)
        game = webgame.WebGame(wpt.BROWSER, wpt.SITE.url + "index.html#daily=" + day.isoformat(),
                               pt.CONFIG.data, pt.CONFIG.out, "past-the-list")
        self.addCleanup(game.stop)
        game.start()
        heading(game, "Puzzle of the day, " + in_words(day))
        self.assertEqual(status(game), "Made on this device: past the shipped list.")
        game.wait_screen(made[0].screen(), "the day past the list")
        self.assertEqual(game.evaluate("Module.linkedLevel.fewest"), made[1])
        self.assertFalse(game.problems())


class NewPuzzleTest(WebCase):
    def open(self, page, name):
        game = webgame.WebGame(wpt.BROWSER, wpt.SITE.url + page, pt.CONFIG.data, pt.CONFIG.out, name)
        self.addCleanup(game.stop)
        game.start()
        return game

    def press_and_wait(self, game, tier, what):
        """Presses New puzzle's button for the tier: the page starts again from
        the new puzzle's link. Its seed."""
        game.evaluate("window.zenkEarlierPage = true")
        game.browser.request("click", selector='#new-puzzle [data-tier="%s"]' % tier)
        game.released_at = None
        game.wait_for("!window.zenkEarlierPage && /^#puzzle=%s-\\d+$/.test(location.hash)"
                      " && window.Module && Module.framesShown >= 1" % tier, 60, what)
        return int(game.evaluate("location.hash").split("-")[-1])

    def test_the_buttons_are_named_for_their_tiers_and_the_first_press_makes_a_puzzle(self):
        game = self.open("index.html", "first-new-puzzle")
        tree = Heard(game.browser.request("axTree"))
        for tier in ("easy", "medium", "hard"):
            button = tree.find("button", "New %s puzzle" % tier)
            self.assertIsNotNone(button, "no button named New %s puzzle" % tier)
            self.assertTrue(button["focusable"])
        self.assertIsNotNone(tree.find("link", "Puzzle of the day"))
        seed = self.press_and_wait(game, "medium", "a new medium puzzle")
        heading(game, "Medium puzzle %d" % seed)
        board, steps, _ = native_level("medium", seed)
        game.wait_screen(board.screen(), "the new medium puzzle")
        self.assertEqual(game.evaluate("Module.linkedLevel.fewest"), steps)
        self.assertFalse(game.problems())

    def test_the_next_puzzle_of_the_tier_is_made_ahead_so_new_puzzle_needs_no_generation(self):
        game = self.open("index.html#puzzle=easy-1", "made-ahead")
        game.wait_for("ZenkPuzzleMaker.hasAhead('easy')", 60, "the next easy puzzle made ahead")
        ahead = json.loads(game.evaluate("sessionStorage.getItem('zenk-puzzles-ahead')"))["easy"]["seed"]
        made = [(entry["tier"], entry["seed"]) for entry in game.evaluate("ZenkPuzzleMaker.made()")]
        self.assertEqual(made, [("easy", 1), ("easy", ahead)])
        seed = self.press_and_wait(game, "easy", "the easy puzzle made ahead")
        self.assertEqual(seed, ahead)
        heading(game, "Easy puzzle %d" % seed)
        game.wait_screen(native_level("easy", seed)[0].screen(), "the puzzle made ahead")
        # This page's worker made no level of that seed: it came made. (It
        # may be making the next one already.)
        made = [(entry["tier"], entry["seed"]) for entry in game.evaluate("ZenkPuzzleMaker.made()")]
        self.assertNotIn(("easy", seed), made)
        self.assertFalse(game.problems())
