"""The level editor's verdict on rooms the solver never saw: for each size
from 4 x 4 to 12 x 8 cells and 4 to 12 pieces, seeded rooms written by
`zenk-solve --room`, each opened in the editor (editor.html, served on
127.0.0.1, in Debian's headless Chromium as the web tests use it) and timed
from the change to the first answer on the page (a solution found, or the
verdict when none comes first) and to the final verdict, with the positions
the search stored and the memory the solver's module holds afterwards; and
the native `zenk-solve --verdict` on the same room, its time and its peak
memory. Before the table, the room from the issue that first showed the old
search giving up, the open room of the editor with eight pieces that the
old search gave up on, and level 15. Figures are compared with their aims
and printed; none of them fails a build, but a verdict that differs from
zenk-solve's does.

  python3 bench/web/bench_rooms.py --site build-web --solver build/zenk-solve \\
      --data data --node-modules build-emcc/node/node_modules
"""

import math
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web", "support"))

import webgame  # noqa: E402
from webgame import zp  # noqa: E402

from bench_verdict import page_bench_arguments, timed_verdict, verdicts_agree  # noqa: E402

SIZES = [(4, 4), (6, 5), (7, 6), (8, 6), (10, 7), (12, 8)]
PIECES = [4, 6, 8, 10, 12]
PAGE_BUDGET = 256 << 20
AIM_ROOM_MS = 1000       # every room decided, its first answer on the page
AIM_EXAMPLE_PAGE_MS = 1000
AIM_EXAMPLE_NATIVE_MS = 300
AIM_LEVEL15_MS = 100

# The room of 6 x 5 cells that the old search gave up on, and the editor's
# open room of 12 x 8 with two discs, two triangles, two squares, a hole and
# two wall stubs, on which it gave up after 2,162,925 positions.
EXAMPLE = ("66666666666666666666666666666667777776666666671737766666666775727666666667371776"
           "666666677277766666666666666666666666666666666666666666666666", 3, 2)
OPEN_ROOM = ("66666666666666677777777777766777777777777667777776177776677777777777766717777377"
             "777667775737777776670777777677766777777777707666666666666666", 1, 1)


def write_map(folder, name, cells):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write("14 10\n" + "".join("%s%s" % (cell, "\n" if i % 14 == 13 else " ")
                                    for i, cell in enumerate(cells)))
    return path


def room(solver, folder, width, height, pieces, seed):
    """A seeded room: its cells and start cell, read back from the map file."""
    path = os.path.join(folder, "room-%d-%d-%d-%d.dat" % (width, height, pieces, seed))
    start = subprocess.run([solver, "--room", str(width), str(height), str(pieces), str(seed),
                            path], capture_output=True, text=True, check=True).stdout.split()
    return "".join(map(str, zp.read_map(path))), int(start[0]), int(start[1]), path


UNDECIDED = "not decided within %g s"


def native(solver, path, col, row, cap=None):
    """Wall time in ms, peak memory in bytes and the verdict of one run; with
    a `cap`, a run still going after `cap` seconds is ended: (inf, 0,
    UNDECIDED)."""
    began = time.perf_counter()
    process = subprocess.Popen([solver, "--verdict", path, str(col), str(row)],
                               stdout=subprocess.PIPE, text=True)
    ending = threading.Timer(cap, process.kill) if cap else None
    if ending:
        ending.start()
    text = process.stdout.read().strip()
    _, status, usage = os.wait4(process.pid, 0)
    process.stdout.close()
    if ending:
        ending.cancel()
    if os.WIFSIGNALED(status):
        return math.inf, 0, UNDECIDED % cap
    return (time.perf_counter() - began) * 1000, usage.ru_maxrss * 1024, text


def page(browser, cells, col, row):
    """TIME_VERDICT's figures, from a new level each time, so that the link
    is a change."""
    browser.request("click", selector="#clear")
    browser.request("waitFor", expression="document.getElementById('verdict')"
                    ".textContent === 'no piece'")
    return timed_verdict(browser, "#level=%s@%d,%d" % (cells, col, row))


def decided(text):
    """Whether a verdict says if the board can be solved."""
    return not text.startswith(("Could not decide", "not decided"))


def solvable(run):
    return run["text"].startswith("solvable")


def proved(run):
    """The fewest steps of a board that can be solved, proved."""
    return solvable(run) and run["fewest"]


def mib(size):
    return "%.0f MiB" % (size / (1 << 20))


def main():
    parser = page_bench_arguments()
    parser.add_argument("--rooms", type=int, default=10, help="seeded rooms of each size")
    parser.add_argument("--sizes", default=",".join("%dx%d" % size for size in SIZES),
                        help="the rooms' sizes, e.g. 6x5,12x8")
    parser.add_argument("--pieces", default=",".join(map(str, PIECES)),
                        help="the pieces in a room, e.g. 4,8,12")
    args = parser.parse_args()
    sizes = [tuple(map(int, size.split("x"))) for size in args.sizes.split(",")]
    pieces = [int(count) for count in args.pieces.split(",")]
    solver = os.path.abspath(args.solver)
    data = os.path.abspath(args.data)
    out = tempfile.mkdtemp(prefix="zenk-bench-rooms-")

    col, row = zp.START_CELLS[15]
    level15 = ("".join(map(str, zp.read_map(zp.map_path(data, 15)))), col, row,
               zp.map_path(data, 15))
    examples = [("the 6 x 5 room", EXAMPLE + (write_map(out, "example.dat", EXAMPLE[0]),),
                 AIM_EXAMPLE_PAGE_MS, AIM_EXAMPLE_NATIVE_MS),
                ("the open room", OPEN_ROOM + (write_map(out, "open.dat", OPEN_ROOM[0]),),
                 AIM_EXAMPLE_PAGE_MS, None),
                ("level 15", level15, AIM_LEVEL15_MS, None)]
    rooms = {(w, h, p): [room(solver, out, w, h, p, seed) for seed in range(1, args.rooms + 1)]
             for w, h in sizes for p in pieces}

    site = webgame.Site(args.site)
    browser = webgame.Browser(args.node_modules, out)
    disagree, slow = [], []
    most_memory = 0
    try:
        browser.request("open", url=site.url + "editor.html")
        # The first verdict also starts the worker and compiles the solver.
        page(browser, *level15[:3])
        print("The editor's verdict in headless Chromium and the native zenk-solve --verdict;"
              " load average %.1f on %d cores" % (os.getloadavg()[0], os.cpu_count()))
        for name, level, aim_page, aim_native in examples:
            runs = [page(browser, *level[:3]) for _ in range(3)]
            natives = [native(solver, level[3], level[1], level[2]) for _ in range(3)]
            first_ms = min(run["first"] for run in runs)
            native_ms = min(ms for ms, _, _ in natives)
            most_memory = max(most_memory, max(run["memory"] for run in runs))
            if runs[0]["text"] != natives[0][2]:
                disagree.append((name, runs[0]["text"], natives[0][2]))
            print("%s: %r, then %r; page: first answer %.0f ms (aim: within %d ms: %s), final"
                  " %.0f ms, %d positions; native %.0f ms%s, best of 3; page memory %s, native"
                  " peak %s"
                  % (name, runs[0]["firstText"], runs[0]["text"], first_ms, aim_page,
                     "meets the aim" if first_ms <= aim_page else "MISSES the aim",
                     min(run["ms"] for run in runs), runs[0]["positions"], native_ms,
                     "" if aim_native is None else " (aim: within %d ms: %s)"
                     % (aim_native,
                        "meets the aim" if native_ms <= aim_native else "MISSES the aim"),
                     mib(max(run["memory"] for run in runs)),
                     mib(max(peak for _, peak, _ in natives))), flush=True)

        print("\n| Room | Pieces | Decided | Solvable | Fewest proved | Page, first answer:"
              " median, worst | Page, final: median, worst | Positions: median, most"
              " | Page memory, most | Native: median, worst | Native peak memory |")
        print("|---|---|---|---|---|---|---|---|---|---|---|")
        for (width, height, pieces), levels in rooms.items():
            if not levels:
                continue  # --rooms 0: the examples alone
            runs = [page(browser, *level[:3]) for level in levels]
            natives = [native(solver, level[3], level[1], level[2]) for level in levels]
            for level, run, (_, _, native_text) in zip(levels, runs, natives):
                if run["text"] != native_text:
                    disagree.append((level[3], run["text"], native_text))
                if not decided(run["text"]) or run["first"] > AIM_ROOM_MS:
                    slow.append("%s: %s, first answer %.0f ms"
                                % (os.path.basename(level[3]), run["text"], run["first"]))
            firsts = [run["first"] for run in runs]
            finals = [run["ms"] for run in runs]
            positions = [run["positions"] for run in runs]
            memory = max(run["memory"] for run in runs)
            most_memory = max(most_memory, memory)
            print("| %d x %d | %d | %d of %d | %d | %d | %.0f ms, %.0f ms | %.0f ms, %.0f ms"
                  " | %s, %s | %s | %.0f ms, %.0f ms | %s |"
                  % (width, height, pieces, sum(decided(run["text"]) for run in runs), len(runs),
                     sum(solvable(run) for run in runs), sum(proved(run) for run in runs),
                     statistics.median(firsts), max(firsts), statistics.median(finals),
                     max(finals), "{:,.0f}".format(statistics.median(positions)),
                     "{:,}".format(max(positions)), mib(memory),
                     statistics.median(ms for ms, _, _ in natives),
                     max(ms for ms, _, _ in natives), mib(max(peak for _, peak, _ in natives))),
                  flush=True)
        problems = [event for event in browser.request("events")
                    if event["type"] in webgame.PROBLEMS]
    finally:
        browser.close()
        site.close()

    print("\nrooms decided, the first answer within %d ms in the page: %s"
          % (AIM_ROOM_MS, "all, meets the aim" if not slow else
             "%d not, MISSES the aim:\n  %s" % (len(slow), "\n  ".join(slow))))
    print("the most memory the page's solver held: %s (budget: %s): %s"
          % (mib(most_memory), mib(PAGE_BUDGET),
             "within it" if most_memory <= PAGE_BUDGET else "OVER IT"))
    return verdicts_agree(disagree, problems)


if __name__ == "__main__":
    sys.exit(main())
