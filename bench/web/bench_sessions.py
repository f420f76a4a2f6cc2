"""The level editor's verdict as a player meets it while drawing: seeded
drawing sessions from `zenk-solve --session SEED` (the editor's new level,
then fourteen edits one at a time: walls, holes, and pieces mostly in
pairs; one board a line, as the editor's link code CELLS@COL,ROW), each
board opened in the editor (editor.html, served on 127.0.0.1, in Debian's
headless Chromium as the web tests use it) straight after the one before,
as a change, and timed to the first answer on the page (a solution found,
or the verdict when none comes first) and to the final verdict; and the
native `zenk-solve --verdict` on each board, which must agree. Prints a
table of each session, the figures over every board, and the aims; none of
them fails a build, but a verdict that differs from zenk-solve's does.

  python3 bench/web/bench_sessions.py --site build-web --solver build/zenk-solve \\
      --data data --node-modules build-emcc/node/node_modules
"""

import math
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web", "support"))

import webgame  # noqa: E402

from bench_rooms import (decided, mib, native, proved, solvable, write_map,  # noqa: E402
                         PAGE_BUDGET, UNDECIDED)
from bench_verdict import page_bench_arguments, timed_verdict, verdicts_agree  # noqa: E402

AIM_MEDIAN_MS = 100      # the first answer, over every board
AIM_WORST_MS = 1000
AIM_FEWEST_SHARE = 0.9   # of the boards that can be solved...
AIM_FEWEST_MS = 2000     # ...the fewest steps proved within this


def session(solver, seed):
    """The boards of one drawing session: (cells, col, row) after each edit."""
    lines = subprocess.run([solver, "--session", str(seed)], capture_output=True, text=True,
                           check=True).stdout.split()
    boards = []
    for line in lines:
        cells, start = line.split("@")
        col, row = start.split(",")
        boards.append((cells, int(col), int(row)))
    return boards


def page(browser, board, shown, cap):
    """TIME_VERDICT's figures on `board`, opened as a change from the board `shown`;
    an edit that gives the same board again is made a change through New.
    With a `cap`, a search still going after `cap` seconds is left (the next
    change ends it) with what the page said by then."""
    if board == shown:
        browser.request("click", selector="#clear")
        browser.request("waitFor", expression="document.getElementById('verdict')"
                        ".textContent === 'no piece'")
    link = "#level=%s@%d,%d" % board
    if cap is None:
        return timed_verdict(browser, link)
    try:
        return timed_verdict(browser, link, cap)
    except TimeoutError:
        said = browser.request("evaluate", expression="(() => { const v = document"
                               ".getElementById('verdict'); return { state: v.dataset.state,"
                               " text: v.textContent, found: Number(v.dataset.foundMs),"
                               " memory: Number(v.dataset.memory) || 0 }; })()")
        found = said["state"] == "found"
        return {"text": said["text"] if found else UNDECIDED % cap, "capped": True,
                "first": said["found"] if found else math.inf, "ms": math.inf,
                "fewest": False, "positions": 0, "memory": said["memory"]}


def ms(value):
    return "over the cap" if value == math.inf else "%.0f ms" % value


def fewest_in_time(run):
    return proved(run) and run["ms"] <= AIM_FEWEST_MS


def figures(runs):
    """One row's figures: decided, solvable, fewest proved within the aim,
    the first answer's and the fewest's times, and the positions."""
    firsts = [run["first"] for run in runs]
    fewest = [run["ms"] for run in runs if proved(run)]
    positions = [run["positions"] for run in runs if not run.get("capped")] or [0]
    return ("%d of %d | %d | %d | %s, %s | %s | %s, %s"
            % (sum(decided(run["text"]) for run in runs), len(runs),
               sum(solvable(run) for run in runs),
               sum(fewest_in_time(run) for run in runs),
               ms(statistics.median(firsts)), ms(max(firsts)),
               "%s, %s" % (ms(statistics.median(fewest)), ms(max(fewest))) if fewest else "-",
               "{:,.0f}".format(statistics.median(positions)), "{:,}".format(max(positions))))


def aim(text, met):
    return "%s: %s" % (text, "meets the aim" if met else "MISSES the aim")


def main():
    parser = page_bench_arguments()
    parser.add_argument("--sessions", type=int, default=6, help="seeded sessions, seeds 1 to N")
    parser.add_argument("--cap", type=float, help="seconds a verdict may take before it is left"
                        " (in the page and native), for a quicker run; by default none")
    args = parser.parse_args()
    solver = os.path.abspath(args.solver)
    out = tempfile.mkdtemp(prefix="zenk-bench-sessions-")
    sessions = {seed: session(solver, seed) for seed in range(1, args.sessions + 1)}

    site = webgame.Site(args.site)
    browser = webgame.Browser(args.node_modules, out)
    page_runs, disagree = {}, []
    try:
        browser.request("open", url=site.url + "editor.html")
        browser.request("waitFor", expression="document.getElementById('verdict')"
                        ".dataset.state === 'done'")
        level = browser.request("evaluate", expression="ZenkEditor.level()")
        shown = (level["cells"], level["col"], level["row"])
        for seed, boards in sessions.items():
            page_runs[seed] = []
            for board in boards:
                page_runs[seed].append(page(browser, board, shown, args.cap))
                shown = board
        problems = [event for event in browser.request("events")
                    if event["type"] in webgame.PROBLEMS]
    finally:
        browser.close()
        site.close()

    native_runs = {}
    for seed, boards in sessions.items():
        native_runs[seed] = []
        for edit, (cells, col, row) in enumerate(boards, 1):
            path = write_map(out, "session-%d-%d.dat" % (seed, edit), cells)
            native_runs[seed].append(native(solver, path, col, row, args.cap))
            text = page_runs[seed][edit - 1]["text"]
            capped = page_runs[seed][edit - 1].get("capped") or native_runs[seed][-1][0] == math.inf
            if text != native_runs[seed][-1][2] and not capped:
                disagree.append(("session %d, edit %d" % (seed, edit), text,
                                 native_runs[seed][-1][2]))

    print("The editor's verdict through %d drawing sessions (zenk-solve --session 1 to %d),"
          " in headless Chromium and the native zenk-solve --verdict; load average %.1f on"
          " %d cores" % (len(sessions), len(sessions), os.getloadavg()[0], os.cpu_count()))
    print("\n| Session | Decided | Solvable | Fewest proved within %d ms | Page, first answer:"
          " median, worst | Page, fewest proved: median, worst | Positions: median, most"
          " | Native: median, worst |" % AIM_FEWEST_MS)
    print("|---|---|---|---|---|---|---|---|")
    every = [run for runs in page_runs.values() for run in runs]
    natives = [ms for runs in native_runs.values() for ms, _, _ in runs]
    for seed, runs in page_runs.items():
        times = [ms for ms, _, _ in native_runs[seed]]
        print("| %d | %s | %s, %s |" % (seed, figures(runs), ms(statistics.median(times)),
                                         ms(max(times))))
    print("| all | %s | %s, %s |" % (figures(every), ms(statistics.median(natives)),
                                    ms(max(natives))))

    firsts = [run["first"] for run in every]
    can_solve = [run for run in every if solvable(run)]
    fewest = sum(fewest_in_time(run) for run in can_solve)
    memory = max(run["memory"] for run in every)
    print()
    print(aim("every board decided: %d of %d" % (sum(decided(run["text"]) for run in every),
                                                 len(every)),
              all(decided(run["text"]) for run in every)))
    print(aim("the first answer: median %s (aim: %d ms), worst %s (aim: %d ms)"
              % (ms(statistics.median(firsts)), AIM_MEDIAN_MS, ms(max(firsts)), AIM_WORST_MS),
              statistics.median(firsts) <= AIM_MEDIAN_MS and max(firsts) <= AIM_WORST_MS))
    print(aim("the fewest steps proved within %d ms on %d of the %d boards that can be solved"
              " (aim: %.0f in 100)" % (AIM_FEWEST_MS, fewest, len(can_solve),
                                       AIM_FEWEST_SHARE * 100),
              fewest >= AIM_FEWEST_SHARE * len(can_solve)))
    print(aim("the most memory the page's solver held: %s (budget: %s)"
              % (mib(memory), mib(PAGE_BUDGET)), memory <= PAGE_BUDGET))
    for seed, runs in page_runs.items():
        for edit, run in enumerate(runs, 1):
            if not decided(run["text"]) or run["first"] > AIM_WORST_MS:
                print("  session %d, edit %d: %s, first answer %s"
                      % (seed, edit, run["text"], ms(run["first"])))
    return verdicts_agree(disagree, problems)


if __name__ == "__main__":
    sys.exit(main())
