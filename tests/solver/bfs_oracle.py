#!/usr/bin/python3
"""A second opinion on the level solver's figures: a plain breadth-first
search, press by press, over the rules model the play tests use
(tests/play/zenkplay.py), sharing nothing with the solver.

usage: bfs_oracle.py MAPFILE COL ROW [--limit N]

MAPFILE is a map file of any size (sizeX, sizeY, then sizeX * sizeY cell
values, whitespace-separated integers); the player starts on column COL, row
ROW, whatever that cell holds. One line is printed:

  solvable N            the fewest steps (arrow presses the game acts on) that
                        solve the level is N, and a solution needs no merge by
                        choice (two kind-2 pieces merging)
  solvable N choose K   every solution merges two 2s; K lists, comma-separated
                        and ascending, the kinds that solve the level when every
                        merge by choice must pick that one kind ("0,1,2,3": any)
  solvable N choose mixed
                        every solution merges two 2s, and no single kind solves
                        the level at every merge
  no-solution           every position that can be reached has been searched,
                        and none is solved
  gave-up N             a search had found more than the limit of positions
                        (N of them) with some still to look at; the default
                        limit is 1,000,000
  not-enclosed          a position that can be reached has the player or a
                        piece on the grid's edge

The first that holds, in the order not-enclosed, gave-up, no-solution,
solvable, is printed, with exit status 0. A bad map file or start cell, or
bad arguments, give a message on stderr and exit status 2.

The rules, as in the game:
- a step into a hole and a push that makes two pieces of different kinds
  collide restart the level, which leads to no new position: such a step is
  left out;
- a step into a wall, or a push against a wall or a piece's other blockers,
  is not acted on;
- outside the grid counts as wall;
- a position with no piece on the visible board (columns 0 to 13 of rows 0 to
  9) is solved and ends the level: nothing follows it;
- a merge by choice leads to one position for each kind allowed.
A position is the grid's cells and the player's cell.
"""

import argparse
import collections
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "rulesModel"))
from zenkplay import COLUMNS as VISIBLE_COLUMNS, FLOOR, PIECES, ROWS as VISIBLE_ROWS, WALL  # noqa: E402
from zenkplay import after_push, step_outcome  # noqa: E402

KINDS = PIECES
DEFAULT_LIMIT = 1000000
MAX_CELLS = 3000  # the most the game's map holds; the solver refuses more too
DIRECTIONS = "UDLR"
OFFSETS = {"U": (0, -1), "D": (0, 1), "L": (-1, 0), "R": (1, 0)}

# What the cell ahead of the player makes of a step, in the tables below.
NOTHING, WALK, PUSH = 0, 1, 2
CHOICE = -1  # in the push table: the new kind is the one chosen


class MapError(ValueError):
    pass


class Grid:
    """A level as a map file gives it, with the player's start cell. Cell
    values become byte codes: 0 to 7 stand for themselves, any other value
    gets a code of its own from 8 on, and the tables ask the rules model
    about each value the map holds."""

    def __init__(self, width, height, values, start_col, start_row):
        if width <= 0 or height <= 0 or width * height > MAX_CELLS:
            raise MapError("a %d x %d grid is not one the game can hold" % (width, height))
        if len(values) != width * height:
            raise MapError("a %d x %d grid needs %d cell values, not %d"
                           % (width, height, width * height, len(values)))
        if not (0 <= start_col < width and 0 <= start_row < height):
            raise MapError("the start cell %d, %d is not a cell of the %d x %d grid"
                           % (start_col, start_row, width, height))
        self.width, self.height = width, height
        others = sorted(set(v for v in values if not 0 <= v <= 7))
        if len(others) > 248:
            raise MapError("too many different cell values")
        self.value_of = list(range(8)) + others
        code = {value: n for n, value in enumerate(self.value_of)}
        self.cells = bytes(code[v] for v in values)
        self.start = start_col + start_row * width
        self._tables()

    def _tables(self):
        size = self.width * self.height
        # The cell one step away in each direction, or -1 outside the grid.
        self.near = []
        for d in DIRECTIONS:
            dc, dr = OFFSETS[d]
            self.near.append([(i % self.width + dc) + (i // self.width + dr) * self.width
                              if 0 <= i % self.width + dc < self.width
                              and 0 <= i // self.width + dr < self.height else -1
                              for i in range(size)])
        self.visible = [i % self.width < VISIBLE_COLUMNS and i // self.width < VISIBLE_ROWS
                        for i in range(size)]
        self.edge = [i % self.width in (0, self.width - 1) or i // self.width in (0, self.height - 1)
                     for i in range(size)]
        codes = range(len(self.value_of))
        self.is_piece = [self.value_of[c] in PIECES for c in codes]
        # The rules model, asked once for every pair of values in this map;
        # the outside of the grid is WALL's code.
        self.ahead = []
        self.pushed = []
        for a in codes:
            outcome = step_outcome(self.value_of[a], WALL)
            self.ahead.append(WALK if outcome == "walk" else
                              NOTHING if outcome in ("hole", "wall") else PUSH)
            row = []
            for b in codes:
                outcome = step_outcome(self.value_of[a], self.value_of[b])
                if outcome in ("collide", "blocked", "hole", "wall", "walk"):
                    row.append(None)  # no push that play goes on from
                elif outcome == "merge-choice":
                    row.append(CHOICE)
                else:  # a value of 0 to 7, its own code
                    row.append(after_push(outcome, self.value_of[a], None))
            self.pushed.append(row)

    def visible_pieces(self, cells):
        return sum(1 for i, c in enumerate(cells) if self.is_piece[c] and self.visible[i])

    def on_edge(self, cells, player):
        return self.edge[player] or any(self.is_piece[c] and self.edge[i] for i, c in enumerate(cells))


def parse_map(text):
    """sizeX, sizeY and the cell values of a map file's text: decimal 32-bit
    integers separated by whitespace."""
    words = text.split()
    bad = next((word for word in words if not re.fullmatch(r"[+-]?[0-9]+", word)
                or not -2 ** 31 <= int(word) < 2 ** 31), None)
    if bad is not None:
        raise MapError("not a 32-bit integer: %r" % bad[:20])
    numbers = [int(word) for word in words]
    if len(numbers) < 2:
        raise MapError("the file does not start with the two sizes")
    return numbers[0], numbers[1], numbers[2:]


def load(path, col, row):
    try:
        with open(path) as f:
            text = f.read()
    except (OSError, UnicodeDecodeError) as error:
        raise MapError("cannot read %s: %s" % (path, error))
    width, height, values = parse_map(text)
    return Grid(width, height, values, col, row)


def drawn(rows):
    """A grid drawn as text, one string per row, as the solver's own tests
    draw them: # wall, . floor, O hole, 0-3 a piece, @ floor where the player
    starts."""
    symbols = {"0": 0, "1": 1, "2": 2, "3": 3, "O": 5, "#": 6, ".": 7, "@": 7}
    start = next((c, r) for r, line in enumerate(rows) for c, ch in enumerate(line) if ch == "@")
    values = [symbols[ch] for line in rows for ch in line]
    return Grid(len(rows[0]), len(rows), values, *start)


Search = collections.namedtuple("Search", [
    "solvable",         # a solved position was reached
    "steps",            # fewest steps to one, or None
    "complete",         # False: gave up at the limit
    "enclosed",         # no position reached has the player or a piece on the edge
    "positions",        # how many were found
    "dead_end_depth",   # with dead_ends: fewest steps to a position that can
                        # no longer be solved, or None if there is none
    "moves",            # with moves: a shortest solution, e.g. "RR1RRRR"
])


def search(grid, kinds=KINDS, until_solved=False, stop_at_edge=False, dead_ends=False,
           limit=None, moves=False):
    """Breadth-first search from the start. `kinds`: the kinds a merge by
    choice may pick (none: such a merge is not allowed). `until_solved` stops
    at the first solved position, `stop_at_edge` at the first position on the
    edge; `dead_ends` keeps every step between positions to find the
    positions no longer solvable."""
    cells = grid.cells
    start = (cells, grid.start)
    index = {start: 0}
    positions = [start]
    pieces = [grid.visible_pieces(cells)]
    depth = [0]
    parent, move = ([-1], [""]) if moves else (None, None)
    came_from = [[]] if dead_ends else None
    enclosed = not grid.on_edge(cells, grid.start)
    solved = 0 if pieces[0] == 0 else None
    complete = True

    def result():
        depth_of_dead_end = None
        if dead_ends and complete and (enclosed or not stop_at_edge):
            depth_of_dead_end = first_dead_end(pieces, depth, came_from)
        line = path_to(solved, parent, move) if moves and solved is not None else None
        return Search(solved is not None, None if solved is None else depth[solved], complete,
                      enclosed, len(positions), depth_of_dead_end, line)

    if (stop_at_edge and not enclosed) or (until_solved and solved is not None):
        return result()
    near, ahead, pushed = grid.near, grid.ahead, grid.pushed
    visible, edge, is_piece = grid.visible, grid.edge, grid.is_piece
    head = 0
    while head < len(positions):
        if limit is not None and len(positions) > limit:
            complete = False
            break
        here = head
        head += 1
        left = pieces[here]
        if left == 0:
            continue  # a solved position ends the level
        cells, player = positions[here]
        for d in range(4):
            to = near[d][player]
            if to < 0:
                continue
            what = ahead[cells[to]]
            if what == NOTHING:
                continue
            if what == WALK:
                children = (((cells, to), left, ""),)
            else:
                beyond = near[d][to]
                kind = cells[to]
                new = pushed[kind][cells[beyond] if beyond >= 0 else WALL]
                if new is None:
                    continue
                # Only pieces on the visible board count towards completion.
                count = left - visible[to] - (visible[beyond] if is_piece[cells[beyond]] else 0)
                children = []
                for value, choice in ([(k, str(k)) for k in kinds] if new == CHOICE else [(new, "")]):
                    after = bytearray(cells)
                    after[to] = FLOOR
                    after[beyond] = value
                    children.append(((bytes(after), to),
                                     count + (visible[beyond] if is_piece[value] else 0), choice))
            for key, count, choice in children:
                child = index.get(key)
                if child is None:
                    child = len(positions)
                    index[key] = child
                    positions.append(key)
                    pieces.append(count)
                    depth.append(depth[here] + 1)
                    if moves:
                        parent.append(here)
                        move.append(DIRECTIONS[d] + choice)
                    if dead_ends:
                        came_from.append([])
                    after, player_after = key
                    if edge[player_after] or (what == PUSH and edge[near[d][to]]
                                              and is_piece[after[near[d][to]]]):
                        enclosed = False
                        if stop_at_edge:
                            return result()
                    if count == 0 and solved is None:
                        solved = child
                        if until_solved:
                            return result()
                if dead_ends:
                    came_from[child].append(here)
    return result()


def first_dead_end(pieces, depth, came_from):
    """The fewest steps to a position from which no solved one can be reached
    (a restart aside), or None."""
    can_solve = [count == 0 for count in pieces]
    queue = collections.deque(n for n, ok in enumerate(can_solve) if ok)
    while queue:
        n = queue.popleft()
        for before in came_from[n]:
            if not can_solve[before]:
                can_solve[before] = True
                queue.append(before)
    stuck = [depth[n] for n, ok in enumerate(can_solve) if not ok]
    return min(stuck) if stuck else None


def path_to(n, parent, move):
    steps = []
    while parent[n] >= 0:
        steps.append(move[n])
        n = parent[n]
    return "".join(reversed(steps))


Figures = collections.namedtuple("Figures", [
    "full",           # the search of every position, with its dead ends
    "choice_needed",  # no solution without a merge by choice
    "kinds",          # with choice_needed: the single kinds that solve it
])


def figures(grid, limit=None):
    """The solver's figures of a level: the full search, and whether (and
    which) kind a merge by choice must pick. Raises GaveUp past `limit`."""
    full = search(grid, dead_ends=True, limit=limit)
    return Figures(full, *needed_kinds(grid, full, limit))


class GaveUp(Exception):
    def __init__(self, positions):
        Exception.__init__(self, "gave up after %d positions" % positions)
        self.positions = positions


def needed_kinds(grid, full, limit):
    """(whether a merge by choice is needed, the kinds that work alone).
    Raises GaveUp when a search finds more than `limit` positions."""
    if not full.solvable or sum(1 for c in grid.cells if grid.value_of[c] == 2) < 2:
        return False, ()  # no two 2s: a merge by choice can never happen

    def solvable(kinds):
        found = search(grid, kinds=kinds, until_solved=True, limit=limit)
        if not found.complete:
            raise GaveUp(found.positions)
        return found.solvable

    if solvable(()):
        return False, ()
    return True, tuple(kind for kind in KINDS if solvable((kind,)))


def verdict(grid, limit=DEFAULT_LIMIT):
    """The one line the command prints (see the module's text)."""
    full = search(grid, stop_at_edge=True, limit=limit)
    if not full.enclosed:
        return "not-enclosed"
    if not full.complete:
        return "gave-up %d" % full.positions
    if not full.solvable:
        return "no-solution"
    try:
        needed, kinds = needed_kinds(grid, full, limit)
    except GaveUp as stop:
        return "gave-up %d" % stop.positions
    if not needed:
        return "solvable %d" % full.steps
    return "solvable %d choose %s" % (full.steps, ",".join(map(str, kinds)) if kinds else "mixed")


def replay(grid, line):
    """Plays a moves line (a letter U, D, L or R per step, a digit after a
    merge by choice) by the same rules. Returns the number of steps played
    when every step is acted on and the last one, and only the last one,
    solves the level; None otherwise."""
    steps = []
    for ch in line:
        if ch in DIRECTIONS:
            steps.append((ch, None))
        elif ch in "0123" and steps and steps[-1][1] is None:
            steps[-1] = (steps[-1][0], int(ch))
        else:
            return None
    cells, player = bytearray(grid.cells), grid.start
    for letter, choice in steps:
        if grid.visible_pieces(cells) == 0:
            return None
        d = DIRECTIONS.index(letter)
        to = grid.near[d][player]
        if to < 0 or grid.ahead[cells[to]] == NOTHING:
            return None
        if grid.ahead[cells[to]] == PUSH:
            beyond = grid.near[d][to]
            new = grid.pushed[cells[to]][cells[beyond] if beyond >= 0 else WALL]
            if new is None or (new == CHOICE) != (choice is not None):
                return None
            cells[beyond] = choice if new == CHOICE else new
            cells[to] = FLOOR
        elif choice is not None:
            return None
        player = to
    return len(steps) if grid.visible_pieces(cells) == 0 else None


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("mapfile")
    parser.add_argument("col", type=int)
    parser.add_argument("row", type=int)
    parser.add_argument("--limit", type=int, default=DEFAULT_LIMIT,
                        help="give up beyond this many positions (default %(default)s)")
    args = parser.parse_args(argv)
    if args.limit < 1:
        parser.error("the limit must be at least 1")
    try:
        grid = load(args.mapfile, args.col, args.row)
    except MapError as error:
        print("bfs_oracle.py: %s" % error, file=sys.stderr)
        return 2
    print(verdict(grid, args.limit))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
