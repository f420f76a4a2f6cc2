#!/usr/bin/python3
"""zenk-solve's figures against a second opinion: bfs_oracle.py, a plain
breadth-first search over the play tests' rules model. For the fifteen
levels and for the small boards of the solver's own tests: solvable or not,
the fewest steps, enclosed or not, the fewest steps to a dead end, and
whether a merge by choice is needed and which kinds will do. The solutions
that `zenk-solve --moves` gives are played through the rules model too.

Run one case with: solverOracleTest.py Levels.test_level_05 (CTest does).
The environment names the solver (ZENK_SOLVER) and the asset tree with the
levels (ZENK_DATA)."""

import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "play"))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import bfs_oracle  # noqa: E402
import ctestunit  # noqa: E402
import zenkplay  # noqa: E402

SOLVER = os.environ.get("ZENK_SOLVER", "")
DATA = os.environ.get("ZENK_DATA", "")
ORACLE = os.path.join(HERE, "bfs_oracle.py")

# One row of `zenk-solve --check` (see tools/solver/levelCheck.cpp's table).
ROW = re.compile(r"^\s*\S+\s+(?P<size>yes|NO)\s+(?P<enclosed>yes|NO)\s+(?P<start>yes|NO)"
                 r"\s+(?P<solvable>yes|NO)\s+(?P<steps>\d+)\s+\d+\s+\d+\s+\S+"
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


def oracle_line(figures):
    """The oracle's one-line verdict, from its figures."""
    full = figures.full
    if not full.enclosed:
        return "not-enclosed"
    if not full.solvable:
        return "no-solution"
    if not figures.choice_needed:
        return "solvable %d" % full.steps
    return "solvable %d choose %s" % (full.steps, ",".join(map(str, figures.kinds)) or "mixed")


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

    def as_oracle_line(self):
        """The verdict in the oracle's words; the row tells the kinds."""
        if self.verdict == "not enclosed":
            return "not-enclosed"
        if self.verdict == "no solution":
            return "no-solution"
        found = re.fullmatch(r"solvable in (\d+) steps(, choosing .*)?", self.verdict)
        if not found:
            return "unexpected verdict: " + self.verdict
        if not found.group(2):
            return "solvable " + found.group(1)
        kinds = self.row["choice"][len("needed: "):]
        return "solvable %s choose %s" % (found.group(1), "mixed" if kinds == "none" else kinds)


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
        # enclosed and solvable (every board here is 14 x 10, starting on floor).
        self.assertEqual(solver.status, 0 if full.enclosed and full.solvable else 1, solver.output)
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
            self.assertIn(r["choice"], ("-", "optional"), solver.output)
        self.assertEqual(solver.as_oracle_line(), oracle_line(figures), solver.output)
        return figures, solver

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
        compared = 0
        for seed in range(1, 26):
            for width, height in self.SIZES:
                pieces = 2 + (seed + width * height) % 5
                with self.subTest(room="%dx%d, %d pieces, seed %d" % (width, height, pieces, seed)):
                    path = os.path.join(self.work.name, "room.dat")
                    made = run(SOLVER, "--room", width, height, pieces, seed, path)
                    self.assertEqual(made.returncode, 0, made.stderr)
                    col, row = made.stdout.split()
                    grid = bfs_oracle.load(path, int(col), int(row))
                    self.compare(grid, path, col, row)
                    compared += 1
        self.assertEqual(compared, 25 * len(self.SIZES))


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
