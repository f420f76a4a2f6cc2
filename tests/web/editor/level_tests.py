"""The level editor, level links and Show solution, in the run's browser:
the editor's verdict set against the desktop zenk-solve on small levels drawn
here, a level drawn with mouse and touch and downloaded for zenk-solve, the
first solution shown before the fewest steps and carried by Share and Show
solution, links good and bad played on the game page, and the solver's
solutions shown on it.
Boards are read back from the canvases and checked by the rules model of
tests/support/rulesModel/zenkplay.py. Run by web_play_tests.py, which sets RUNNER.
"""

import os
import re
import subprocess
import tempfile
import time
import unittest

import webgame
from webgame import zp

import play_tests as pt

# The runner's browser, site and page player (web_play_tests.WebPlay).
RUNNER = None

# A level drawn as 10 rows of 14: wall #, floor ., hole O, pieces 0 to 3,
# the start @ on floor, or x on a wall.
SYMBOLS = {"#": zp.WALL, ".": zp.FLOOR, "O": zp.HOLE, "@": zp.FLOOR, "x": zp.WALL,
           "0": 0, "1": 1, "2": 2, "3": 3}


def drawn(*middle):
    """A level: the rows given, in the middle of a board of walls."""
    rows = ["#" * zp.COLUMNS] * 3 + list(middle)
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


# A board of a drawing session (zenk-solve --session 3, its fifth edit): a
# disc, two gems and two triangles in the open room, whose fewest steps take
# seconds to prove, a search long enough to show its progress.
ROOM = zp.Board([int(cell) for cell in
                 "66666666666666677777777777766777777777777667777771777776677773727777766277"
                 "777777777667777777777736677777777777766777777777777666666666666666"], 1, 1)

# The editor's open room of 12 x 8 with two discs, two triangles, two
# squares, a hole and two wall stubs: a solution comes long before the
# fewest steps are proved.
OPEN_ROOM = zp.Board([int(cell) for cell in
                      "66666666666666677777777777766777777777777667777776177776677777777777766717"
                      "777377777667775737777776670777777677766777777777707666666666666666"], 1, 1)

# An open room of fourteen pieces and five holes (zenk-solve --room 12 8 14
# 7) that the solver can't decide within its memory: the page searches it
# for many seconds before it can say anything, so a change always comes
# while that search is under way.
UNDECIDED_ROOM = zp.Board([int(cell) for cell in
                           "66666666666666670577770737766777775777777667772777777776675777707772766177"
                           "777777753667377777777706677737777757766777270777177666666666666666"], 8, 5)

# Records the verdict's words, whether it is busy, and the links Share and
# Show solution give, from the next change on, until the verdict is done.
WATCH_VERDICT = r"""(() => {
  const verdict = document.getElementById("verdict");
  window.verdictSeen = [];
  new MutationObserver(() => window.verdictSeen.push(
    { text: verdict.textContent, busy: verdict.getAttribute("aria-busy"),
      state: verdict.dataset.state, share: document.getElementById("link").value,
      show: document.getElementById("show-solution").hidden ? null
        : document.getElementById("show-solution").getAttribute("href") })).observe(
    verdict, { attributes: true, childList: true, subtree: true, characterData: true });
  return true;
})()"""

FOUND = re.compile(r"^solvable: a solution in (\d+) steps; looking for fewer…( [\d,]+ positions)?$")
PROGRESS = re.compile(r"^(?:checking…|solvable: a solution in \d+ steps; looking for fewer…)"
                      r" ([\d,]+) positions$")


class VerdictProgressTest(PageCase):
    def counts(self, seen):
        return [int(match.group(1).replace(",", "")) for match in
                (PROGRESS.match(entry["text"]) for entry in seen) if match]

    def test_a_long_search_shows_its_positions_as_it_goes_and_then_the_fewest_steps(self):
        expected = desktop_verdict_alone(ROOM, self.scratch)
        self.assertRegex(expected, r"^solvable in \d+ steps")
        game = self.editor()
        game.evaluate(WATCH_VERDICT)
        game.evaluate("location.hash = %r" % ("#" + link_of(ROOM)))
        self.assertEqual(self.wait_verdict(game), expected)
        seen = game.evaluate("window.verdictSeen")
        counts = self.counts(seen)
        self.assertTrue(counts, "no count of positions in %r" % [e["text"] for e in seen])
        self.assertEqual(counts, sorted(counts))
        # A screen reader waits for the verdict itself.
        self.assertTrue(all(entry["busy"] == "true" for entry in seen
                            if PROGRESS.match(entry["text"])))
        self.assertIsNone(game.evaluate("document.getElementById('verdict')"
                                        ".getAttribute('aria-busy')"))

    def test_a_change_during_the_search_ends_it_and_judges_the_new_board(self):
        board, expected = LEVELS["solvable without a choice"]
        game = self.editor()
        game.evaluate(WATCH_VERDICT)
        game.evaluate("location.hash = %r" % ("#" + link_of(UNDECIDED_ROOM)))
        game.wait_for("/^checking… [\\d,]+ positions$/.test("
                      "document.getElementById('verdict').textContent)", 30,
                      "the room's search under way")
        game.evaluate("location.hash = %r" % ("#" + link_of(board)))
        self.assertEqual(self.wait_verdict(game), expected)
        game.wait_screen(board.screen(), "the new board", selector="#editor-board")
        # Nothing but the room's progress and the new board's words came:
        # no verdict on the room.
        texts = [entry["text"] for entry in game.evaluate("window.verdictSeen")]
        said = [text for text in texts if not re.match(r"^checking…( [\d,]+ positions)?$", text)]
        self.assertTrue(said and said[-1] == expected, texts)
        self.assertTrue(all(FOUND.match(text) or text == expected for text in said), texts)


class FirstSolutionTest(PageCase):
    def first_and_final(self):
        """The editor on the open room: what the verdict showed with the
        first solution (WATCH_VERDICT's records), the final verdict, the
        steps of the best solution it names, and the editor's page."""
        game = self.editor()
        game.evaluate(WATCH_VERDICT)
        game.evaluate("location.hash = %r" % ("#" + link_of(OPEN_ROOM)))
        final = self.wait_verdict(game)
        best = re.match(r"^solvable in (?:at most )?(\d+) steps(, choosing .*)?$", final)
        self.assertTrue(best, final)
        seen = game.evaluate("window.verdictSeen")
        found = [entry for entry in seen if FOUND.match(entry["text"])]
        self.assertTrue(found, "no solution before the fewest steps in %r"
                        % [entry["text"] for entry in seen])
        self.assertEqual(seen[-1]["text"], final)
        return found, final, int(best.group(1)), game

    def test_a_solution_is_shown_before_the_fewest_steps(self):
        found, final, fewest, game = self.first_and_final()
        self.assertEqual(final, desktop_verdict_alone(OPEN_ROOM, self.scratch))
        self.assertNotIn("at most", final)
        self.assertLessEqual(fewest, int(FOUND.match(found[0]["text"]).group(1)))
        # Busy until the final verdict: a screen reader hears that one.
        self.assertTrue(all(entry["busy"] == "true" and entry["state"] == "found"
                            for entry in found))
        self.assertIsNone(game.evaluate("document.getElementById('verdict')"
                                        ".getAttribute('aria-busy')"))

    def test_share_and_show_solution_give_the_first_solution_at_once(self):
        found, final, best, editor = self.first_and_final()
        # Each solution heard after the first is shorter, and Share and Show
        # solution carry the shortest heard so far.
        heard = [int(FOUND.match(entry["text"]).group(1)) for entry in found]
        self.assertEqual(heard, sorted(heard, reverse=True))
        self.assertEqual(carried_solution(self, found[-1]["share"], OPEN_ROOM), heard[-1])
        found = found[0]
        steps = int(FOUND.match(found["text"]).group(1))
        # While the search goes on, Share's link and Show solution's carry it.
        self.assertEqual(carried_solution(self, found["share"], OPEN_ROOM), steps)
        self.assertEqual(carried_solution(self, found["show"], OPEN_ROOM), steps)
        # Once done, the verdict's solution.
        editor.browser.request("click", selector="#share")
        shared = editor.evaluate("document.getElementById('link').value")
        self.assertEqual(carried_solution(self, shared, OPEN_ROOM), best)
        self.assertTrue(shared.startswith(RUNNER.site.url + "editor.html#"), shared)
        self.check_console(editor)

        # Show solution as it was on the way: the game page plays that
        # solution to the end.
        game = webgame.WebGame(RUNNER.browser, RUNNER.site.url + found["show"], pt.CONFIG.data,
                               pt.CONFIG.out, "show-first-solution")
        self.addCleanup(self.check_console, game)
        game.start()
        game.wait_for("document.getElementById('status').textContent === 'The solution, %d steps:"
                      " any key or a tap stops it.'" % steps, 30, "the first solution played")
        self.assertEqual(game.wait_exit(steps / 4 + 30), 1)
        self.assertEqual(game.evaluate("document.getElementById('ended-text').textContent"),
                         "Solved")


class LevelLinkTest(PageCase):
    def test_a_link_plays_its_level_r_restarts_it_and_its_solution_solves_it(self):
        board = LEVELS["solvable with a choice"][0]
        play = RUNNER.play(self, "link", link=board)
        moves = solution(board, self.scratch)
        play.step(moves[0][0])
        play.restart()
        play.follow(moves)
        self.assertTrue(play.ended)
        game = play.game
        self.assertEqual(game.wait_exit(), 1)
        self.assertEqual(game.output().splitlines(), [
            "Map object created", "Map_sizeX: 100", "Map_sizeY: 30",
            "Loading map maps/map_15.dat", "Loading map maps/map_15.dat", "Map object deleted"])
        self.assertEqual(game.evaluate("document.getElementById('ended-text').textContent"),
                         "Solved")
        self.assertFalse(game.evaluate("document.getElementById('link-actions').hidden"))
        edit = game.evaluate("document.getElementById('link-edit').getAttribute('href')")
        self.assertTrue(edit.startswith("editor.html#"), edit)
        carried_solution(self, edit, board)
        game.browser.request("click", selector="#link-share")
        shared = game.evaluate("document.getElementById('link-shown').value")
        self.assertIn("/index.html#", shared)
        carried_solution(self, shared, board)

        # The fifteen levels: level 1, as a fresh page gives it.
        game.browser.request("click", selector="#link-levels")
        game.wait_for("location.hash === '' && window.Module && Module.framesShown >= 1", 30,
                      "level 1")
        game.wait_screen(zp.Board.level(pt.CONFIG.data, 1).screen(), "level 1 after the link")

    def test_a_bad_link_is_named_and_the_fifteen_levels_play(self):
        good = link_of(LEVELS["solvable without a choice"][0])
        cells = good[len("level="):good.index("@")]
        bad = {
            "level=" + cells[1:] + "@3,3": "it has 139 cell values, not 140",
            "level=" + cells[:-1] + "8@3,3": "a cell value is '8'",
            "level=" + cells: "it names no start cell",
            "level=" + cells + "@14,3": "the start 14,3 is off the board",
            "level=" + cells + "@0,0": "the start 0,0 is not on floor",
            link_of(LEVELS["not enclosed"][0]): "the level is not enclosed",
            good + "&solution=RQ": "is neither a solution of moves U, D, L and R nor show",
        }
        for link, reason in bad.items():
            with self.subTest(reason):
                game = webgame.WebGame(RUNNER.browser, RUNNER.site.url + "index.html#" + link,
                                       pt.CONFIG.data, pt.CONFIG.out, "bad-link")
                game.start()
                message = game.evaluate("document.getElementById('link-message').textContent")
                self.assertIn(reason, message)
                self.assertIn("cannot be played", message)
                game.wait_screen(zp.Board.level(pt.CONFIG.data, 1).screen(), "level 1")
                self.assertIn("Loading map maps/map_01.dat", game.output())
                self.check_console(game)


class ShowSolutionTest(PageCase):
    def show_solution(self, play):
        """Show solution on the level in play, until it has loaded the next
        level or ended the game."""
        game = play.game
        game.browser.request("click", selector="#show-solution")
        if play.level == zp.LAST_LEVEL:
            self.assertEqual(game.wait_exit(60), 1)
            return
        loading = "Loading map maps/map_%02d.dat" % (play.level + 1)
        deadline = time.monotonic() + 60
        while loading not in game.output():
            self.assertLess(time.monotonic(), deadline, "Show solution did not solve level %d"
                            % play.level)
            time.sleep(0.1)
        play.level += 1
        play.board = zp.Board.level(pt.CONFIG.data, play.level)
        play.expect("after Show solution")

    def test_show_solution_solves_levels_1_5_and_15(self):
        play = RUNNER.play(self, "show")
        for level in range(1, zp.LAST_LEVEL + 1):
            if level in (1, 5, 15):
                self.show_solution(play)
                play.offer = 3 if level == 5 else play.offer  # level 5 needs kind 3
            else:
                play.solve_level()
        self.assertIn("All fifteen levels solved", play.game.evaluate(
            "document.getElementById('ended-text').textContent"))

    def test_a_key_a_tap_or_the_button_stops_it_and_play_goes_on(self):
        moves = zp.solve(pt.CONFIG.solver, pt.CONFIG.data, 1)
        stoppers = {
            "the button": lambda game: game.browser.request("click", selector="#show-solution"),
            "a key": lambda game: game.press("r"),
            "a tap": lambda game: game.browser.request("tap", **self.canvas_middle(game)),
        }
        for name, stop in stoppers.items():
            with self.subTest(name):
                play = RUNNER.play(self, "stop")
                game = play.game
                start = game.evaluate("[Module.gameView.col, Module.gameView.row]")
                game.browser.request("click", selector="#show-solution")
                # Stopped once the figure is under way: a board of the
                # solution's middle shows only a quarter of a second, too
                # short for a screenshot to be sure to catch it.
                game.wait_for("Module.gameView.col !== %d || Module.gameView.row !== %d" % tuple(start),
                              30, "the solution's first step")
                stop(game)
                game.wait_for("document.getElementById('show-solution').textContent"
                              " === 'Show solution'", 10, "Show solution to stop")
                game.hold_still("Module.gameView", "Show solution stopped")
                shown = game.screen()
                steps = next((count for count in range(len(moves) + 1)
                              if self.after(play.board, moves[:count]).screen() == shown), None)
                self.assertIsNotNone(steps, "the board shown is not one of the solution's")
                self.assertLess(steps, len(moves), "Show solution went on to the end")
                # The player takes over from there: every step by the model.
                play.board = self.after(play.board, moves[:steps])
                play.follow(moves[steps:])
                self.assertEqual(play.level, 2)

    @staticmethod
    def after(board, moves):
        board = board.copy()
        board.restart()
        for direction, choice in moves:
            board.step(direction, choice)
        return board

    @staticmethod
    def canvas_middle(game):
        return game.evaluate("(() => { const r = document.getElementById('canvas')"
                             ".getBoundingClientRect(); return {x: r.left + r.width / 2,"
                             " y: r.top + r.height / 2}; })()")
