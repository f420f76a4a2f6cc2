#!/usr/bin/python3
"""zenk-solve's figures against a second opinion: bfs_oracle.py, a plain
breadth-first search over the play tests' rules model. For the fifteen
levels, the small boards of the solver's own tests and seeded rooms, whole,
cut down to their wall or started on a piece: the size and start checks,
solvable or not, the fewest steps, enclosed or not, the fewest steps to a
dead end, whether a merge by choice is needed and which kinds will do, and
the editor's verdict. The solutions that `zenk-solve --moves` gives are
played through the rules model too.

Run one case with: solverOracleTest.py Levels.test_level_05 (CTest does).
The environment names the solver (ZENK_SOLVER) and the asset tree with the
levels (ZENK_DATA)."""

import collections
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "support", "rulesModel"))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import bfs_oracle  # noqa: E402
import ctestunit  # noqa: E402
import zenkplay  # noqa: E402

SOLVER = os.environ.get("ZENK_SOLVER", "")
DATA = os.environ.get("ZENK_DATA", "")
ORACLE = os.path.join(HERE, "bfs_oracle.py")

# One row of `zenk-solve --check` (see tools/solver/levelCheck.cpp's table).
ROW = re.compile(r"^\s*\S+\s+(?P<size>yes|NO)\s+(?P<enclosed>yes|NO)\s+(?P<start>yes|NO)"
                 r"\s+(?P<solvable>yes|NO)\s+(?P<steps>\d+)\s+\d+\s+(?P<choices>\d+)\s+\S+"
                 r"\s+(?P<choice>-|optional|needed: \S+)\s+(?P<dead>no|yes @\d+|gave up)"
                 r"\s+\d+\s+\d+\s*$", re.M)
VERDICT = re.compile(r"^verdict: (.*)$", re.M)

# The boards the solver's own tests draw (tests/solver/solverTests.cpp),
# with what those tests know of them by hand: the oracle's line, and the
# fewest steps to a dead end where they state it ("no": none).
BOARDS = {
    "slideThenMerge": (["#######", "#@.3.3#", "#######"], "solvable 3", "no"),
    "twoSinksInOneHole": (["######", "#@3O.#", "#..0.#", "#....#", "######"], "solvable 5", None),
    "fillThenCross": (["#########", "#@1O.3.3#", "#########"], "solvable 5", None),
    "chooseKindOneToBridge": (["##########", "#@2.2O3.3#", "##########"], "solvable 6 choose 1", None),
    "chooseKindThreeToPair": (["########", "#@2.2.3#", "########"], "solvable 4 choose 3", None),
    "loneOne": (["######", "#@.1.#", "######"], "no-solution", 0),
    "twoTwosMergeIntoALoneOne": (["#######", "#@2.2.#", "#######"], "no-solution", 0),
    "onlyACollision": (["#######", "#@3.0O#", "#######"], "no-solution", 0),
    "threesInCorners": (["######", "#3...#", "#..@.#", "#...3#", "######"], "no-solution", 0),
    "cornerDeadEnd": (["######", "#@3.O#", "#...##", "######"], "solvable 2", 5),
    "openToTheEdge": (["......", ".@.3.3", "......"], "not-enclosed", None),
    "pushAgainstTheEdge": (["@3"], "not-enclosed", None),
    "stopsAtTheFirstSolved": (["#######", "#@3O..#", "#...3.#", "#.....#", "#######"], "solvable 9", None),
    "startOutsideTheGrid": (["#####", "#@3.#", "#####"], "no-solution", 0),
    # Cleared as it stands, the board right after a level's last push.
    "noPieceLeft": (["######", "#@.O.#", "#....#", "######"], "solvable 0", "no"),
}


def map_text(grid):
    values = [grid.value_of[c] for c in grid.cells]
    return "%d %d\n" % (grid.width, grid.height) + "\n".join(
        " ".join(map(str, values[r * grid.width:(r + 1) * grid.width])) for r in range(grid.height)) + "\n"


def in_level(rows):
    """A drawing at the top left of a 14 x 10 board of walls: the same puzzle,
    since outside the grid counts as wall, in a map the checks accept."""
    rows = [line.ljust(zenkplay.COLUMNS, "#") for line in rows]
    return rows + ["#" * zenkplay.COLUMNS] * (zenkplay.ROWS - len(rows))


def run(*args, timeout=300):
    return subprocess.run([str(arg) for arg in args], capture_output=True, text=True, timeout=timeout)


def size_ok(grid):
    values = {grid.value_of[code] for code in set(grid.cells)}
    return (grid.width, grid.height) == (zenkplay.COLUMNS, zenkplay.ROWS) and values <= set(range(8))


def start_ok(grid):
    return grid.value_of[grid.cells[grid.start]] == zenkplay.FLOOR


KIND_NAMES = ("square", "disc", "gem", "triangle")  # as a player reads them, kinds 0 to 3


def expected_verdict(grid, figures):
    """The level editor's verdict on the grid, worked out from the oracle's
    figures and the board itself: a pattern the verdict must match whole."""
    full = figures.full
    pieces = sum(1 for code in grid.cells if grid.is_piece[code])
    for failed, text in ((not size_ok(grid), "not a 14 x 10 board of cells 0 to 7"),
                         (pieces == 0, "no piece"),
                         (not start_ok(grid), "the start is not on floor"),
                         (not full.enclosed, "not enclosed"),
                         (not full.solvable, "no solution")):
        if failed:
            return re.escape(text)
    text = re.escape("solvable in %d steps" % full.steps)
    if not figures.choice_needed:
        return text
    if figures.kinds == bfs_oracle.KINDS:
        return text + ", choosing any kind"
    names = ["the " + KIND_NAMES[kind] for kind in figures.kinds]
    if names:
        return text + re.escape(", choosing " + (", ".join(names[:-1]) + " or " if names[:-1] else "")
                                + names[-1])
    # No one kind does: the solution's own choices in turn.
    kind = "the (%s)" % "|".join(KIND_NAMES)
    return text + ", choosing %s(, then %s)*" % (kind, kind)


def choice_columns(grid, figures):
    """What --check's choice column may say where no merge by choice is
    needed: "-" where the solution merges by choice nowhere, "optional"
    where it does though a solution without exists. A board with fewer than
    two gems can never merge by choice; where every shortest solution does,
    the solution found does too."""
    full = figures.full
    if not full.solvable or sum(1 for code in grid.cells if grid.value_of[code] == 2) < 2:
        return ("-",)
    without = bfs_oracle.search(grid, kinds=(), until_solved=True)
    if without.steps > full.steps:
        return ("optional",)
    return ("-", "optional")


class SolverReport:
    """What `zenk-solve --check MAPFILE COL ROW` says of one level."""

    def __init__(self, test, path, col, row):
        result = run(SOLVER, "--check", path, col, row)
        self.status = result.returncode
        self.output = result.stdout + result.stderr
        test.assertEqual(len(ROW.findall(result.stdout)), 1, "not one table row:\n" + self.output)
        test.assertIn(self.status, (0, 1), self.output)
        self.row = ROW.search(result.stdout).groupdict()
        verdict = VERDICT.search(result.stdout)
        test.assertIsNotNone(verdict, "no verdict line:\n" + self.output)
        self.verdict = verdict.group(1)


class Comparison(unittest.TestCase):
    def setUp(self):
        if not (SOLVER and DATA):
            self.fail("set ZENK_SOLVER and ZENK_DATA")
        self.work = tempfile.TemporaryDirectory(prefix="zenk-oracle-")
        self.addCleanup(self.work.cleanup)

    def write(self, grid, name="level.dat"):
        path = os.path.join(self.work.name, name)
        with open(path, "w") as f:
            f.write(map_text(grid))
        return path

    def compare(self, grid, path, col, row):
        """The oracle's figures against zenk-solve's row and verdict; returns
        both for further checks."""
        figures = bfs_oracle.figures(grid)
        full = figures.full
        self.assertTrue(full.complete)
        solver = SolverReport(self, path, col, row)
        r = solver.row
        # The checks pass, and the status says so, exactly when the level is
        # a 14 x 10 board, starting on floor, enclosed and solvable.
        passes = size_ok(grid) and start_ok(grid) and full.enclosed and full.solvable
        self.assertEqual(solver.status, 0 if passes else 1, solver.output)
        self.assertEqual(r["size"] == "yes", size_ok(grid), solver.output)
        self.assertEqual(r["start"] == "yes", start_ok(grid), solver.output)
        self.assertEqual(r["enclosed"] == "yes", full.enclosed, solver.output)
        self.assertEqual(r["solvable"] == "yes", full.solvable, solver.output)
        if full.solvable:
            self.assertEqual(int(r["steps"]), full.steps, solver.output)
        dead = "no" if full.dead_end_depth is None else "yes @%d" % full.dead_end_depth
        self.assertEqual(r["dead"], dead, solver.output)
        if figures.choice_needed:
            kinds = ",".join(map(str, figures.kinds)) or "none"
            self.assertEqual(r["choice"], "needed: " + kinds, solver.output)
        else:
            self.assertIn(r["choice"], choice_columns(grid, figures), solver.output)
            self.assertEqual(r["choice"] == "optional", int(r["choices"]) > 0, solver.output)
        self.assertRegex(solver.verdict, "^%s$" % expected_verdict(grid, figures), solver.output)
        return figures, solver

    def room(self, width, height, pieces, seed):
        """Room `seed` as `zenk-solve --room` lays it out: its map file's
        path and the oracle's grid of it."""
        path = os.path.join(self.work.name, "room.dat")
        made = run(SOLVER, "--room", width, height, pieces, seed, path)
        self.assertEqual(made.returncode, 0, made.stderr)
        col, row = map(int, made.stdout.split())
        return path, bfs_oracle.load(path, col, row)

    def solver_moves(self, path, col, row):
        result = run(SOLVER, "--moves", path, col, row)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.strip()


class Levels(Comparison):
    """The fifteen levels, each a test of its own (test_level_01 ...)."""

    def check_level(self, level):
        col, row = zenkplay.START_CELLS[level]
        path = zenkplay.map_path(DATA, level)
        grid = bfs_oracle.load(path, col, row)
        figures, _ = self.compare(grid, path, col, row)
        self.assertTrue(figures.full.solvable and figures.full.enclosed)
        # The solver's solution, played by the play tests' own board: every
        # step acts, a digit follows exactly the merges by choice, and the
        # last step, not one before, solves the level.
        moves = zenkplay.parse_moves(self.solver_moves(path, col, row))
        self.assertEqual(len(moves), figures.full.steps)
        board = zenkplay.Board.level(DATA, level)
        for n, (direction, choice) in enumerate(moves):
            self.assertFalse(board.solved(), "solved before step %d" % (n + 1))
            outcome = board.step(direction, choice)
            self.assertNotIn(outcome, zenkplay.RESTART_OUTCOMES + ("wall", "blocked"),
                             "step %d (%s)" % (n + 1, direction))
            self.assertEqual(choice is not None, outcome == "merge-choice", "step %d" % (n + 1))
        self.assertTrue(board.solved())


for _level in range(1, zenkplay.LAST_LEVEL + 1):
    setattr(Levels, "test_level_%02d" % _level, lambda self, level=_level: self.check_level(level))


class Rooms(Comparison):
    """Seeded rooms from `zenk-solve --room`, as small as the oracle searches
    in a moment: the same rooms on every run."""

    SIZES = ((3, 3), (4, 3), (3, 4), (4, 4))

    def test_the_oracle_agrees_with_zenk_solve_on_seeded_rooms(self):
        compared, boards, solvable, choosing = 0, set(), 0, 0
        for seed in range(1, 26):
            for width, height in self.SIZES:
                pieces = 2 + (seed + width * height) % 5
                with self.subTest(room="%dx%d, %d pieces, seed %d" % (width, height, pieces, seed)):
                    path, grid = self.room(width, height, pieces, seed)
                    figures, _ = self.compare(grid, path, grid.start % grid.width, grid.start // grid.width)
                    compared += 1
                    boards.add((grid.cells, grid.start))
                    solvable += figures.full.solvable
                    choosing += figures.choice_needed
        self.assertEqual(compared, 25 * len(self.SIZES))
        # The rooms are worth comparing on: each a room of its own, some
        # solvable and some not, and one that needs a merge by choice.
        self.assertEqual(len(boards), compared)
        self.assertGreater(solvable, compared // 20)
        self.assertLess(solvable, compared - compared // 20)
        self.assertGreater(choosing, 0)


def cut_down(grid, gap):
    """The grid cut down to its room and the wall round it, so that the wall
    is the grid's edge; with `gap`, a floor cell in the top wall over one of
    the room's columns (the level is then open)."""
    inside = [i for i, code in enumerate(grid.cells) if grid.value_of[code] != zenkplay.WALL]
    cols = [i % grid.width for i in inside]
    rows = [i // grid.width for i in inside]
    left, right, top, bottom = min(cols) - 1, max(cols) + 1, min(rows) - 1, max(rows) + 1
    values = [grid.value_of[grid.cells[col + row * grid.width]]
              for row in range(top, bottom + 1) for col in range(left, right + 1)]
    width = right - left + 1
    if gap is not None:
        values[1 + gap % (width - 2)] = zenkplay.FLOOR
    return bfs_oracle.Grid(width, bottom - top + 1, values,
                           grid.start % grid.width - left, grid.start // grid.width - top)


def on_a_piece(grid, which):
    """The grid with the figure starting on one of its pieces instead."""
    pieces = [i for i, code in enumerate(grid.cells) if grid.is_piece[code]]
    start = pieces[which % len(pieces)]
    return bfs_oracle.Grid(grid.width, grid.height, [grid.value_of[code] for code in grid.cells],
                           start % grid.width, start // grid.width)


class CutDownRooms(Comparison):
    """Seeded rooms cut down to their wall, closed or with a gap, and rooms
    whose figure starts on a piece: zenk-solve --check, --verdict and
    --moves against the oracle, which shares no code with the solver."""

    def test_the_oracle_agrees_with_zenk_solve_on_cut_down_rooms_and_starts_on_a_piece(self):
        seen = collections.Counter()
        for seed in range(1, 61):
            width, height = Rooms.SIZES[seed % len(Rooms.SIZES)]
            pieces = 2 + seed * 7 % 5
            shape = ("cut down", "cut down with a gap", "started on a piece",
                     "cut down and started on a piece")[seed % 4]
            with self.subTest(room="%dx%d, %d pieces, seed %d, %s" % (width, height, pieces, seed, shape)):
                _, grid = self.room(width, height, pieces, seed)
                if shape.startswith("cut down"):
                    grid = cut_down(grid, seed if "gap" in shape else None)
                if shape.endswith("on a piece"):
                    grid = on_a_piece(grid, seed)
                path = self.write(grid)
                col, row = grid.start % grid.width, grid.start // grid.width
                full = bfs_oracle.search(grid)
                seen.update({shape: 1, "solvable": full.solvable, "enclosed": full.enclosed})
                figures, _ = self.compare(grid, path, col, row)
                verdict = run(SOLVER, "--verdict", path, col, row)
                self.assertRegex(verdict.stdout, "^%s\n$" % expected_verdict(grid, figures), verdict.stderr)
                moves = run(SOLVER, "--moves", path, col, row)
                if full.solvable:
                    self.assertEqual(moves.returncode, 0, moves.stderr)
                    self.assertEqual(bfs_oracle.replay(grid, moves.stdout.strip()), full.steps, moves.stdout)
                else:
                    self.assertEqual((moves.returncode, moves.stdout), (1, ""), moves.stderr)
        # Each shape, and rooms that can be solved and that can't, open and closed.
        self.assertEqual(sorted(seen), sorted(["cut down", "cut down with a gap", "started on a piece",
                                               "cut down and started on a piece", "solvable", "enclosed"]))
        self.assertTrue(0 < seen["solvable"] < 60 and 0 < seen["enclosed"] < 60, seen)


class Boards(Comparison):
    """The solver's test boards, in a 14 x 10 board of walls."""

    def test_the_oracle_agrees_with_the_hand_worked_answers_and_with_zenk_solve(self):
        for name, (rows, line, dead) in BOARDS.items():
            with self.subTest(board=name):
                grid = bfs_oracle.drawn(in_level(rows))
                self.assertEqual(bfs_oracle.verdict(grid), line)
                col, row = grid.start % grid.width, grid.start // grid.width
                path = self.write(grid)
                figures, _ = self.compare(grid, path, col, row)
                if dead is not None:
                    self.assertEqual(figures.full.dead_end_depth, None if dead == "no" else dead)
                if figures.full.solvable:
                    self.assertEqual(bfs_oracle.replay(grid, self.solver_moves(path, col, row)),
                                     figures.full.steps)

    def test_a_grid_as_small_as_drawn_has_walls_all_round_outside(self):
        # The same answers at the drawing's own size.
        for name, (rows, line, dead) in BOARDS.items():
            with self.subTest(board=name):
                grid = bfs_oracle.drawn(rows)
                self.assertEqual(bfs_oracle.verdict(grid), line)
                if dead is not None:
                    figures = bfs_oracle.figures(grid)
                    self.assertEqual(figures.full.dead_end_depth, None if dead == "no" else dead)
        # Nothing at all can happen: the push runs into the edge.
        alone = bfs_oracle.search(bfs_oracle.drawn(["@3"]))
        self.assertEqual((alone.positions, alone.solvable, alone.enclosed), (1, False, False))

    def test_a_piece_off_the_visible_board_does_not_keep_the_level_unsolved(self):
        # A 3 beyond column 13 is never seen: merging the two that are seen
        # solves the level.
        rows = ["#" * 18, "#@.3.3#.......3..#", "#" * 18]
        self.assertEqual(bfs_oracle.verdict(bfs_oracle.drawn(rows)), "solvable 3")
        # Below row 9 too.
        rows = ["#####"] + ["#...#"] * 9 + ["#.3.#", "#####"]
        rows[1] = "#@..#"
        self.assertEqual(bfs_oracle.verdict(bfs_oracle.drawn(rows)), "solvable 0")

    def test_the_command_line(self):
        level = zenkplay.map_path(DATA, 5)
        cases = [
            ([level, 6, 5], "solvable 32 choose 3\n"),
            ([zenkplay.map_path(DATA, 1), 5, 3], "solvable 14\n"),
            ([self.write(bfs_oracle.drawn(BOARDS["loneOne"][0]), "lone.dat"), 1, 1], "no-solution\n"),
            ([self.write(bfs_oracle.drawn(["....", ".@3."]), "open.dat"), 1, 1], "not-enclosed\n"),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                result = run(sys.executable, ORACLE, *args)
                self.assertEqual((result.returncode, result.stdout), (0, expected), result.stderr)
        # Past the limit it stops, with how many positions it has found.
        result = run(sys.executable, ORACLE, level, 6, 5, "--limit", 100)
        self.assertEqual(result.returncode, 0, result.stderr)
        found = re.fullmatch(r"gave-up (\d+)\n", result.stdout)
        self.assertTrue(found and 100 < int(found.group(1)) < 3197, result.stdout)
        bad = [
            [level, 14, 5],          # the start is off the grid
            [level, 6],              # no row
            [os.path.join(self.work.name, "missing.dat"), 1, 1],
            [self.write_text("3 1\n6 7\n", "short.dat"), 1, 0],
            [self.write_text("2 1\n6 x\n", "word.dat"), 1, 0],
            [self.write_text("0 5\n", "empty.dat"), 0, 0],
        ]
        for args in bad:
            with self.subTest(args=args):
                result = run(sys.executable, ORACLE, *args)
                self.assertEqual((result.returncode, result.stdout), (2, ""))
                self.assertNotEqual(result.stderr, "")

    def write_text(self, text, name):
        path = os.path.join(self.work.name, name)
        with open(path, "w") as f:
            f.write(text)
        return path


if __name__ == "__main__":
    ctestunit.main()
