"""The generator in the page's solver worker, in headless Chromium: for each
tier, a level made from each of a run of seeds, one after another in one
worker, as New puzzle makes them; the time each took in the worker (its own
measure, the module loaded), its 95th percentile against the tier's aim, the
seeds that reached the generator's cap, and the most memory the worker's
module held against the page's 256 MB for the solver.

Figures are compared with their aims and printed; none of them fails a build.

  python3 bench/web/bench_generate.py --site build-web --data data \\
      --node-modules build-emcc/node/node_modules [--seeds 100,50,30]
"""

import argparse
import os
import statistics
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web", "support"))

import webgame  # noqa: E402

TIERS = ("easy", "medium", "hard")
AIM_P95_MS = {"easy": 200, "medium": 1000, "hard": 3000}
AIM_MEMORY = 256 << 20

# Seeds 1 to `count` of the tier, made in turn by one worker: each answer's
# time, whether it was found, and the module's memory after it.
MAKE_ALL = """(async () => {
  const solver = ZenkSolverClient();
  const made = [];
  for (let seed = 1; seed <= %d; ++seed) {
    const answer = await solver.generate(%r, String(seed));
    made.push({ms: answer.ms, found: answer.found, memory: answer.memory, steps: answer.steps});
  }
  return made;
})()"""


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(share * (len(ordered) - 1))))]


def main():
    parser = argparse.ArgumentParser()
    for place in ("--site", "--data", "--node-modules"):
        parser.add_argument(place, required=True)
    parser.add_argument("--solver", help="unused: the runner's other benchmarks take it")
    parser.add_argument("--seeds", default="100,50,30", help="seeds per tier, easy,medium,hard")
    args = parser.parse_args()
    counts = dict(zip(TIERS, map(int, args.seeds.split(","))))
    out = tempfile.mkdtemp(prefix="zenk-bench-generate-")

    site = webgame.Site(args.site)
    browser = webgame.Browser(args.node_modules, out)
    results = {}
    try:
        game = webgame.WebGame(browser, site.url, os.path.abspath(args.data), out, "generate")
        game.start()
        for tier in TIERS:
            results[tier] = browser.request("evaluate", timeout=1800,
                                            expression=MAKE_ALL % (counts[tier], tier))
        problems = game.problems()
    finally:
        browser.close()
        site.close()

    print("The generator in the page's worker, headless Chromium (%s), served on 127.0.0.1" % args.site)
    print("load average while measured: %.1f on %d cores" % (os.getloadavg()[0], os.cpu_count()))
    worst = 0
    for tier in TIERS:
        made = results[tier]
        times = [answer["ms"] for answer in made]
        p95 = percentile(times, 0.95)
        capped = sum(not answer["found"] for answer in made)
        worst = max([worst] + [answer["memory"] for answer in made])
        print("%-6s seeds 1-%d: median %.0f ms, 95th percentile %.0f ms (aim: %d ms, %s), slowest %.0f ms;"
              " %d reached the cap" % (tier, len(made), statistics.median(times), p95, AIM_P95_MS[tier],
                                       "met" if p95 <= AIM_P95_MS[tier] else "MISSED", max(times), capped))
    print("memory the worker's module held at most: %.0f MB (aim: %d MB, %s)"
          % (worst / 2 ** 20, AIM_MEMORY >> 20, "met" if worst <= AIM_MEMORY else "MISSED"))
    if problems:
        print("console problems:", problems)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
