"""The level editor's verdict, measured: each of the fifteen levels opened
in the editor (editor.html, served on 127.0.0.1, in Debian's headless
Chromium as the web tests use it), timed from the change to the verdict on
the page, against the native `zenk-solve --verdict`, which does the same
search with the same code, on the same machine, the process's start and end
included. Each figure is the best of some runs, the nearest to the machine's
own speed when other work shares it. Figures are compared with their aims
and printed; none of them fails a build, but a verdict that differs from
zenk-solve's does.

  python3 bench/web/bench_verdict.py --site build-web --solver build/zenk-solve \\
      --data data --node-modules build-emcc/node/node_modules
"""

import argparse
import os
import resource
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web", "support"))

import webgame  # noqa: E402
from webgame import zp  # noqa: E402

AIM_RATIO = 3.0
AIM_MS = 2000
AIM_LEVEL15_MS = 100

# Opens a level in the editor by its link and times it until the verdict is
# on the page: the first answer (a solution found, or the verdict itself when
# none comes first) and the final one; the worker's own times for the
# search, the positions it stored and whether it proved the fewest steps
# come with it.
TIME_VERDICT = r"""(link) => new Promise((resolve) => {
  const verdict = document.getElementById("verdict");
  const began = performance.now();
  let first = null, firstText = null;
  const watch = new MutationObserver(() => {
    const state = verdict.dataset.state;
    if (first === null && (state === "found" || state === "done")) {
      first = performance.now() - began;
      firstText = verdict.textContent;
    }
    if (state !== "done") return;
    watch.disconnect();
    resolve({ ms: performance.now() - began, first: first, firstText: firstText,
              text: verdict.textContent, search: Number(verdict.dataset.searchMs),
              positions: Number(verdict.dataset.positions),
              fewest: verdict.dataset.fewest === "true",
              memory: Number(verdict.dataset.memory) });
  });
  watch.observe(verdict, { attributes: true, childList: true, subtree: true });
  location.hash = link;
})"""


def timed_verdict(browser, link, deadline=1800):
    """TIME_VERDICT's figures for `link`, looked for now and then: a search
    that runs to the memory budget on a busy machine can outlast one call
    to the browser."""
    # Each timing keeps to its own link: one cut short by the deadline
    # leaves its watch behind.
    browser.request("evaluate", expression="((link) => { window.zenkTimed = null;"
                    " window.zenkTiming = link; (%s)(link).then((figures) => {"
                    " if (window.zenkTiming === link) window.zenkTimed = figures; }); })(%r)"
                    % (TIME_VERDICT, link))
    ends = time.monotonic() + deadline
    while time.monotonic() < ends:
        figures = browser.request("evaluate", expression="window.zenkTimed")
        if figures:
            return figures
        time.sleep(0.02)
    raise TimeoutError("no verdict on %s within %d s" % (link, deadline))


def page_bench_arguments():
    """The arguments every verdict benchmark takes: where the site, the
    native solver, the data and the browser tooling are."""
    parser = argparse.ArgumentParser()
    for name in ("--site", "--solver", "--data", "--node-modules"):
        parser.add_argument(name, required=True)
    return parser


def verdicts_agree(disagree, problems):
    """Prints each verdict the page and zenk-solve differ on, as (what, page,
    native), and the console's problems; the exit status."""
    for what, text, native_text in disagree:
        print("%s: the page says %r, zenk-solve %r" % (what, text, native_text))
    if problems:
        print("console problems:", problems)
    return 1 if disagree or problems else 0


def level_link(data, level):
    col, row = zp.START_CELLS[level]
    cells = "".join(map(str, zp.read_map(zp.map_path(data, level))))
    return "#level=%s@%d,%d" % (cells, col, row)


def native(solver, data, level, runs):
    """The best wall time and the best processor time (user and system) of
    the runs, in ms, and the verdict."""
    col, row = zp.START_CELLS[level]
    times, processor, text = [], [], None
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        began = time.perf_counter()
        text = subprocess.run([solver, "--verdict", zp.map_path(data, level), str(col), str(row)],
                              capture_output=True, text=True, check=True).stdout.strip()
        times.append((time.perf_counter() - began) * 1000)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        processor.append((after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime)
                         * 1000)
    return min(times), min(processor), text


def main():
    parser = page_bench_arguments()
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    data = os.path.abspath(args.data)
    out = tempfile.mkdtemp(prefix="zenk-bench-verdict-")

    site = webgame.Site(args.site)
    browser = webgame.Browser(args.node_modules, out)
    page = {}
    try:
        browser.request("open", url=site.url + "editor.html")
        # The first verdict also starts the worker and compiles the solver.
        first = timed_verdict(browser, level_link(data, 1))
        for level in range(1, zp.LAST_LEVEL + 1):
            runs = []
            for _ in range(args.runs):
                # From a new level each time, so that the link is a change.
                browser.request("click", selector="#clear")
                browser.request("waitFor", expression="document.getElementById('verdict')"
                                ".textContent === 'no piece'")
                runs.append(timed_verdict(browser, level_link(data, level)))
            page[level] = runs
        problems = [event for event in browser.request("events")
                    if event["type"] in webgame.PROBLEMS]
    finally:
        browser.close()
        site.close()

    solver = os.path.abspath(args.solver)
    print("The editor's verdict in headless Chromium against the native zenk-solve --verdict,"
          " best of %d runs each; load average %.1f on %d cores"
          % (args.runs, os.getloadavg()[0], os.cpu_count()))
    print("the first verdict, with the worker's start: %.0f ms" % first["ms"])
    print("level  native ms (processor ms)  page ms (search in the worker ms)  page/native"
          "  positions  verdict")
    worst_ratio, worst_ms, disagree = 0, 0, []
    for level in range(1, zp.LAST_LEVEL + 1):
        native_ms, native_processor_ms, native_text = native(solver, data, level, args.runs)
        page_ms = min(run["ms"] for run in page[level])
        search_ms = min(run["search"] for run in page[level])
        text = page[level][0]["text"]
        if text != native_text:
            disagree.append(("level %d" % level, text, native_text))
        ratio = page_ms / native_ms
        worst_ratio, worst_ms = max(worst_ratio, ratio), max(worst_ms, page_ms)
        print("%5d  %9.1f %16.1f  %7.1f %25.1f  %11.2f  %9d  %s"
              % (level, native_ms, native_processor_ms, page_ms, search_ms, ratio,
                 page[level][0]["positions"], text))
    print("most page/native: %.2f (aim: within %.0fx): %s"
          % (worst_ratio, AIM_RATIO, "meets the aim" if worst_ratio <= AIM_RATIO
             else "MISSES the aim"))
    print("slowest verdict on the page: %.0f ms (aim: none over %d ms): %s"
          % (worst_ms, AIM_MS, "meets the aim" if worst_ms <= AIM_MS else "MISSES the aim"))
    level15 = min(run["ms"] for run in page[15])
    print("level 15 on the page: %.0f ms (aim: within %d ms): %s"
          % (level15, AIM_LEVEL15_MS, "meets the aim" if level15 <= AIM_LEVEL15_MS
             else "MISSES the aim"))
    memory = max(run["memory"] for runs in page.values() for run in runs)
    print("memory the page's solver held: %.0f MiB" % (memory / (1 << 20)))
    return verdicts_agree(disagree, problems)


if __name__ == "__main__":
    sys.exit(main())
