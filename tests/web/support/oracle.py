"""The figures the web tests expect of a board: its fewest steps, a shortest
way and the pushes a shortest way may start with, all worked out by the
plain search of tests/solver/bfs_oracle.py over the rules model, which
shares no code with the solver the page runs. It solves each of the fifteen
levels in a second or less; a test on a board too big for it says where its
figures come from instead.
"""

import os
import sys

from webgame import HERE, zp

sys.path.insert(0, os.path.join(HERE, "..", "..", "solver"))
import bfs_oracle  # noqa: E402


def search(board):
    grid = bfs_oracle.Grid(zp.COLUMNS, zp.ROWS, board.cells, board.col, board.row)
    return bfs_oracle.search(grid, until_solved=True, moves=True)


def fewest_steps(board):
    """The fewest steps that clear `board` from where the figure stands, or
    None when it can no longer be cleared."""
    found = search(board)
    return found.steps if found.solvable else None


def shortest_way(board):
    """A shortest way to clear `board`, as zp.parse_moves gives moves."""
    found = search(board)
    if not found.solvable:
        raise AssertionError("the oracle finds no way to clear the board")
    return zp.parse_moves(found.moves)


def first_pushes(board):
    """Every push that a shortest way to clear `board` can start with: a
    dict from (the piece's cell, the direction) to a shortest walk to it
    (directions), the push's own step left out. The walks are the figure's
    over floor, by the rules model; each push is tried on the model's board
    and kept when the oracle's fewest from the board after it are the rest
    of the fewest."""
    fewest = fewest_steps(board)
    if fewest is None:
        return {}
    pushes = {}
    seen = {(board.col, board.row)}
    frontier = [(board.copy(), [])]
    while frontier and len(frontier[0][1]) < fewest:
        following = []
        for here, walk in frontier:
            for direction in "UDLR":
                there = here.copy()
                outcome = there.step(direction)
                if outcome == "walk":
                    if (there.col, there.row) not in seen:
                        seen.add((there.col, there.row))
                        following.append((there, walk + [direction]))
                elif outcome not in zp.RESTART_OUTCOMES + ("wall", "blocked"):
                    dc, dr = zp.STEPS[direction]
                    rest = min((rest for rest in map(fewest_steps, choices(here, direction, outcome))
                                if rest is not None), default=None)
                    if rest is not None and len(walk) + 1 + rest == fewest:
                        pushes[((here.col + dc, here.row + dr), direction)] = walk
        frontier = following
    return pushes


def choices(board, direction, outcome):
    """The boards a push from `board` may leave: one for each kind a merge
    by choice may take, else the one."""
    kinds = range(len(zp.PIECES)) if outcome == "merge-choice" else [None]
    boards = []
    for kind in kinds:
        after = board.copy()
        after.step(direction, kind)
        boards.append(after)
    return boards
