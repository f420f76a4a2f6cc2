"""Help when stuck, measured on the game page in headless Chromium, as the
web tests drive it:

  - the warning's delay: from each push of the solutions of all fifteen
    levels (the key pressed) to the solver's word on the board it left, the
    answer that would bring the dead-end warning; the solver is asked once a
    push is shown, and each push waits for its answer; and the warning
    itself after each level's nearest dead-end push, in a fresh page (the
    worker's start and the sound's, with the first key, included);
  - Hint's delay: from H at each level's start (the longest search of the
    level; the first one starts the solver's worker) to the mark Hint's
    first stage shows on the piece to push, once the offline copy has been
    made and the first key has started the sound;
  - Undo's delay: from Z, with 100 steps behind it, to the frame that shows
    the board put back.

Figures are compared with their aims and printed; none of them fails a build.

  python3 bench/web/bench_help.py --site build-web --solver build/zenk-solve \\
      --data data --node-modules build-emcc/node/node_modules
"""

import argparse
import collections
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web", "game"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web", "editor"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "play"))

import help_tests  # noqa: E402
import level_tests  # noqa: E402
import webgame  # noqa: E402
from webgame import zp  # noqa: E402

AIM_MEDIAN_MS = 200
AIM_WORST_MS = 1000
AIM_UNDO_MS = 100
UNDO_HISTORY = 100

# The time of every key the player pressed, beside the hub's events
# (help_tests.RECORD_EVENTS).
RECORD_KEYS = help_tests.RECORD_EVENTS + """
window.zenkKeys = [];
window.addEventListener("keydown", event => {
  if (event.isTrusted) window.zenkKeys.push(performance.now()); }, true);"""


class Timer:
    """Times from the last key pressed to the next hub event that matches."""

    def __init__(self, game):
        self.game = game

    def since_key(self, event, what, accept="true"):
        """Waits for `event` with a value that `accept` (an expression of v)
        takes, said after the last key; its delay in milliseconds."""
        condition = ("(() => { const key = window.zenkKeys[window.zenkKeys.length - 1];"
                     " return window.zenkEvents.some(([name, v, time]) => name === %r && time > key"
                     " && (%s)); })()" % (event, accept))
        self.game.wait_for(condition, 30, what)
        return self.game.evaluate(
            "(() => { const key = window.zenkKeys[window.zenkKeys.length - 1];"
            " const [, , time] = window.zenkEvents.find(([name, v, time]) => name === %r"
            " && time > key && (%s)); return time - key; })()" % (event, accept))


def press_move(game, direction, choice, offer):
    """One step of a solution; a merge by choice turns the offer (Up) to
    `choice` and confirms it. Returns the offer after."""
    game.press(zp.ARROW_KEYS[direction])
    if choice is None:
        return offer
    for _ in range((choice - offer) % 4):
        game.press("Up")
    game.press("Return")
    return choice


def play_all_levels(browser, site, data, out, solver):
    """Hint's delay at every level's start, then the warning's after every
    push of the level's solution."""
    game = webgame.WebGame(browser, site.url, data, out, "bench-help")
    game.start(script=RECORD_KEYS)
    # A first visit copies the site for offline play once the game shows its
    # first frame, and the first key opens the sound device and fetches the
    # tune; what is timed here comes after both.
    game.wait_for("navigator.serviceWorker.controller !== null", 30, "the offline copy")
    game.press("r")
    game.wait_for("window.zenkMedia.length && !window.zenkMedia[0].paused"
                  " && window.zenkMedia[0].currentTime > 0", 30, "the tune")
    timer = Timer(game)
    hints, answers = [], []
    offer = 0
    for level in range(1, zp.LAST_LEVEL + 1):
        board = zp.Board.level(data, level)
        game.press("h")
        hints.append(timer.since_key("hint-marks", "Hint's mark on level %d" % level, "v !== null"))
        for direction, choice in zp.solve(solver, data, level):
            outcome = board.step(direction, choice)
            offer = press_move(game, direction, choice, offer)
            if outcome != "walk" and not board.solved():
                answers.append(timer.since_key("clearable", "the answer after a push on level %d"
                                               % level, "v !== null"))
    return hints, answers, game.problems()


def nearest_dead_end(board, solver, folder):
    """The fewest steps from the level's start to a push that leaves a board
    zenk-solve finds no solution for, or None."""
    seen = {board.key()}
    queue = collections.deque([(board, "")])
    while queue:
        here, path = queue.popleft()
        for direction in "UDLR":
            outcome = here.outcome(direction)
            if outcome in zp.RESTART_OUTCOMES or outcome in ("wall", "blocked"):
                continue
            after = here.copy()
            after.step(direction, 2)
            if after.key() in seen or after.solved():
                continue
            seen.add(after.key())
            if outcome != "walk":
                map_file = level_tests.write_map(after, folder)
                found = subprocess.run([solver, "--moves", map_file, str(after.col), str(after.row)],
                                       capture_output=True, timeout=300)
                if found.returncode != 0:
                    return path + direction
            queue.append((after, path + direction))
    return None


def dead_end_warnings(browser, site, data, out, solver):
    """The warning after each level's nearest dead-end push, played on the
    level's link: {level: milliseconds, or None when no warning came}."""
    delays = {}
    for level in range(1, zp.LAST_LEVEL + 1):
        board = zp.Board.level(data, level)
        path = nearest_dead_end(board, solver, out)
        if path is None:
            continue
        game = webgame.WebGame(browser, site.url + "index.html#" + level_tests.link_of(board),
                               data, out, "bench-help-dead-end")
        game.start(script=RECORD_KEYS)
        for direction in path:
            game.press(zp.ARROW_KEYS[direction])
        try:
            delays[level] = Timer(game).since_key("dead-end", "the warning on level %d" % level,
                                                  "v === true")
        except webgame.BrowserError:
            delays[level] = None
    return delays


def undo_delays(browser, site, data, out, count):
    """Z after UNDO_HISTORY steps, `count` times."""
    game = webgame.WebGame(browser, site.url, data, out, "bench-help-undo")
    game.start(script=RECORD_KEYS)
    board = zp.Board.level(data, 1)
    there = next(d for d in "UDLR" if board.outcome(d) == "walk")
    back = {"U": "D", "D": "U", "L": "R", "R": "L"}[there]
    for step in range(UNDO_HISTORY):
        game.press(zp.ARROW_KEYS[there if step % 2 == 0 else back])
    game.wait_for("Module.undoSteps === %d" % UNDO_HISTORY, 10, "%d steps of history" % UNDO_HISTORY)
    timer = Timer(game)
    delays = []
    for undo in range(count):
        game.press("z")
        delays.append(timer.since_key("undo", "undo %d" % (undo + 1)))
    return delays, game.problems()


def figures(name, times, aim_median, aim_worst):
    median, worst = statistics.median(times), max(times)
    good = median <= aim_median and worst <= aim_worst
    print("%s (%d): median %.0f ms, worst %.0f ms (aim: median under %d ms, none over %d ms): %s"
          % (name, len(times), median, worst, aim_median, aim_worst,
             "meets the aim" if good else "MISSES the aim"))


def main():
    parser = argparse.ArgumentParser()
    for place in ("--site", "--solver", "--data", "--node-modules"):
        parser.add_argument(place, required=True)
    parser.add_argument("--undos", type=int, default=20)
    args = parser.parse_args()
    data, solver = os.path.abspath(args.data), os.path.abspath(args.solver)
    out = tempfile.mkdtemp(prefix="zenk-bench-help-")

    site = webgame.Site(args.site)
    browser = webgame.Browser(args.node_modules, out)
    try:
        hints, answers, problems = play_all_levels(browser, site, data, out, solver)
        warnings = dead_end_warnings(browser, site, data, out, solver)
        undos, undo_problems = undo_delays(browser, site, data, out, args.undos)
    finally:
        browser.close()
        site.close()

    print("Help when stuck in headless Chromium (%s), served on 127.0.0.1" % args.site)
    print("load average while measured: %.1f on %d cores" % (os.getloadavg()[0], os.cpu_count()))
    figures("the warning's delay, from each push of the fifteen levels' solutions to the"
            " solver's word", answers, AIM_MEDIAN_MS, AIM_WORST_MS)
    print("the warning after each level's nearest dead-end push (level:ms), in a fresh page:"
          " %s (aim: under %d ms)" % (" ".join("%d:%s" % (level, "none" if ms is None else "%.0f" % ms)
                                              for level, ms in warnings.items()), AIM_WORST_MS))
    figures("Hint's delay, from H at each level's start to its mark", hints, AIM_MEDIAN_MS,
            AIM_WORST_MS)
    print("  by level: %s" % " ".join("%d:%.0f" % (level + 1, ms) for level, ms in enumerate(hints)))
    figures("Undo's delay with %d steps of history, from Z to the board shown" % UNDO_HISTORY,
            undos, AIM_UNDO_MS, AIM_UNDO_MS)
    if problems or undo_problems:
        print("console problems:", problems + undo_problems)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
