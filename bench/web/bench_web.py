"""ZENK in the browser, measured: the web build (make web) served on
127.0.0.1 and opened in Debian's headless Chromium, as the web tests do.

  - first frame: from opening the page (navigation start) to the first frame
    of level 1, with nothing cached, as on a first visit; several runs;
  - frames while playing: the first three levels played with the solver's
    solutions, every step a real key press; frames per second, and the
    longest time between two frames the game presented;
  - work per frame: how long the game held the browser in each frame, the
    ASYNCIFY unwinding and rewinding included;
  - download: every byte the page fetched, by file, and the requests made
    before the first frame (the page's own, its loader worker's, and the
    scripts and styles among them).

Figures are compared with their aims and printed; none of them fails a build.

  python3 bench/web/bench_web.py --site build-web --solver build/zenk-solve \\
      --data data --node-modules build-emcc/node/node_modules
"""

import argparse
import os
import statistics
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web", "support"))

import webgame  # noqa: E402
from webgame import zp  # noqa: E402

AIM_FIRST_FRAME_MS = 1000
AIM_FPS = 60
AIM_LONGEST_FRAME_MS = 50
AIM_DOWNLOAD_BYTES = 2 * 1024 * 1024

# Notes, in the page, the time of every animation frame in which the game
# presented a frame, and how long the game's own callback ran in it.
FRAME_LOG = r"""
(() => {
  const frames = [];
  window.zenkFrameLog = frames;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = function (callback) {
    return request(function (time) {
      const before = window.Module ? window.Module.framesShown || 0 : 0;
      const start = performance.now();
      callback(time);
      const after = window.Module ? window.Module.framesShown || 0 : 0;
      if (after > before) frames.push({ time, work: performance.now() - start });
    });
  };
})();
"""

# The page's own fetches, and the game's code and data, which its loader's
# worker fetches (game-module.js keeps that list, Module.loaderFetches).
DOWNLOADS = """
(() => [performance.getEntriesByType("navigation")[0]]
    .concat(performance.getEntriesByType("resource"))
    .concat(Module.loaderFetches || [])
    .map(entry => ({ name: entry.name.split("/").pop() || "index.html",
                     size: entry.transferSize,
                     // the worker's clock starts apart from the page's: its
                     // fetches are counted as made before the first frame,
                     // which needs them
                     before: !(entry.startTime >= Module.firstFrameTime) })))()
"""


def verdict(good):
    return "meets the aim" if good else "MISSES the aim"


def first_frames(browser, site, data, out, runs):
    """The first run warms the browser up (its processes, its compiler) and
    is left out of the figures."""
    times = []
    for run in range(runs + 1):
        game = webgame.WebGame(browser, site.url, data, out, "bench")
        game.start(cache=False)
        times.append(game.evaluate("Module.firstFrameTime"))
        downloads = game.evaluate(DOWNLOADS)
    return times[1:], downloads


def play_levels(browser, site, data, out, solver, levels):
    game = webgame.WebGame(browser, site.url, data, out, "bench")
    game.start(script=FRAME_LOG)
    steps = 0
    offer = 0  # a selection offers the kind confirmed last, 0 at first
    for level in range(1, levels + 1):
        for direction, choice in zp.solve(solver, data, level):
            game.press(zp.ARROW_KEYS[direction])
            steps += 1
            if choice is not None:
                for _ in range((choice - offer) % 4):
                    game.press("Up")
                game.press("Return")
                offer = choice
    game.wait_frames(2)
    log = game.evaluate("window.zenkFrameLog")
    problems = game.problems()
    return steps, log, problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--solver", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--node-modules", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--levels", type=int, default=3)
    args = parser.parse_args()
    data = os.path.abspath(args.data)
    out = tempfile.mkdtemp(prefix="zenk-bench-web-")

    site = webgame.Site(args.site)
    browser = webgame.Browser(args.node_modules, out)
    try:
        starts, downloads = first_frames(browser, site, data, out, args.runs)
        steps, log, problems = play_levels(browser, site, data, out,
                                           os.path.abspath(args.solver), args.levels)
    finally:
        browser.close()
        site.close()

    print("ZENK in headless Chromium (%s), served on 127.0.0.1" % args.site)
    print("load average while measured: %.1f on %d cores (frame times suffer from a busy"
          " machine; the game's own work per frame much less)"
          % (os.getloadavg()[0], os.cpu_count()))
    worst = max(starts)
    print("first frame of level 1, nothing cached (%d runs): median %.0f ms, worst %.0f ms"
          " (aim: under %d ms): %s" % (len(starts), statistics.median(starts), worst,
                                       AIM_FIRST_FRAME_MS, verdict(worst < AIM_FIRST_FRAME_MS)))

    times = [frame["time"] for frame in log]
    gaps = [later - earlier for earlier, later in zip(times, times[1:])]
    seconds = (times[-1] - times[0]) / 1000
    fps = len(gaps) / seconds
    longest = max(gaps)
    print("playing levels 1 to %d, %d key presses, %d frames in %.1f s:"
          % (args.levels, steps, len(times), seconds))
    print("  %.1f frames per second (aim: %d or more): %s"
          % (fps, AIM_FPS, verdict(fps >= AIM_FPS - 0.5)))
    print("  longest frame %.1f ms (aim: none over %d ms): %s; %d frames over 20 ms"
          % (longest, AIM_LONGEST_FRAME_MS, verdict(longest <= AIM_LONGEST_FRAME_MS),
             sum(gap > 20 for gap in gaps)))
    work = sorted(frame["work"] for frame in log)
    print("  the game's own work per frame: median %.2f ms, 99th percentile %.2f ms,"
          " most %.2f ms" % (statistics.median(work), work[int(len(work) * 0.99)], work[-1]))

    total = sum(entry["size"] for entry in downloads)
    print("download, nothing cached: %d bytes, %.2f MiB (aim: under 2 MiB): %s"
          % (total, total / 1048576, verdict(total < AIM_DOWNLOAD_BYTES)))
    before = [entry for entry in downloads if entry["before"]]
    print("requests before the first frame, nothing cached: %d (%d of them scripts), %d bytes"
          % (len(before), sum(entry["name"].endswith(".js") for entry in before),
             sum(entry["size"] for entry in before)))
    for entry in sorted(downloads, key=lambda entry: -entry["size"]):
        print("  %-14s %8d bytes" % (entry["name"], entry["size"]))
    if problems:
        print("console problems while playing:", problems)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
