"""ZENK's page as Lighthouse sees it on a mid-range phone: Lighthouse
(npm lighthouse, pinned in bench/web) in its default mobile profile
(simulated slow 4G, CPU slowed 4x) against the site served compressed on
127.0.0.1 (tools/web/serve.py), as make web-run serves it; Debian's Chromium.

Prints each run's scores and times, their medians against the aims, what the
Largest Contentful Paint was, and where the main thread's time went.

  python3 bench/web/lighthouse_web.py --site build-web \\
      --node-modules build-emcc/bench/node_modules [--runs 3] [--keep DIR]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "web"))

import serve  # noqa: E402

CATEGORIES = ("performance", "accessibility", "best-practices", "seo")
# Aims, each run for the scores, the median for the times.
AIM_SCORES = {"performance": 100, "accessibility": 100, "best-practices": 100, "seo": 100}
TIMES = (  # audit, label, unit, aim (None: shown, not aimed at)
    ("first-contentful-paint", "FCP", "ms", 800),
    ("largest-contentful-paint", "LCP", "ms", 1200),
    ("total-blocking-time", "TBT", "ms", 100),
    ("cumulative-layout-shift", "CLS", "", 0.05),
    ("speed-index", "Speed Index", "ms", None),
    ("interactive", "TTI", "ms", None),
)
CHROME_FLAGS = "--headless --no-sandbox --disable-gpu --disable-quic --no-first-run"


def run_lighthouse(lighthouse, url, out_path):
    env = dict(os.environ, CHROME_PATH="/usr/bin/chromium")
    subprocess.run([lighthouse, url, "--quiet", "--output=json", "--output-path=" + out_path,
                    "--only-categories=" + ",".join(CATEGORIES),
                    "--chrome-flags=" + CHROME_FLAGS],
                   env=env, check=True, timeout=300)
    with open(out_path) as f:
        return json.load(f)


def score(report, category):
    return round(report["categories"][category]["score"] * 100)


def lcp_element(report):
    audit = report["audits"].get("largest-contentful-paint-element", {})
    if audit.get("errorMessage"):  # Lighthouse 12's trace reader and a newer Chromium
        return "not told (%s)" % audit["errorMessage"][:80]
    for item in audit.get("details", {}).get("items", []):
        for inner in item.get("items", [item]):
            node = inner.get("node")
            if node:
                return "%s (%s)" % (node.get("selector"), node.get("nodeLabel", "")[:60])
    return "none reported"


def lcp_phases(report):
    audit = report["audits"].get("largest-contentful-paint-element", {})
    for item in audit.get("details", {}).get("items", []):
        if item.get("type") == "table" and item.get("items") and "phase" in item["items"][0]:
            return ", ".join("%s %.0f ms" % (row["phase"], row["timing"]) for row in item["items"])
    return ""


def failed_audits(report, category):
    refs = report["categories"][category]["auditRefs"]
    return [ref["id"] for ref in refs if ref.get("weight", 0) > 0
            and (report["audits"][ref["id"]].get("score") or 0) < 1]


def main_thread(report):
    """The main thread's time by kind, and by script, as Lighthouse measured it
    (at the simulated slowdown)."""
    work = report["audits"].get("mainthread-work-breakdown", {}).get("details", {}).get("items", [])
    boot = report["audits"].get("bootup-time", {}).get("details", {}).get("items", [])
    kinds = ", ".join("%s %.0f ms" % (item["groupLabel"], item["duration"]) for item in work[:6])
    scripts = ", ".join("%s %.0f ms (compile %.0f)" % (item["url"].rsplit("/", 1)[-1] or item["url"],
                                                      item["total"], item.get("scriptParseCompile", 0))
                        for item in boot[:5])
    return kinds, scripts


def long_tasks(report):
    items = report["audits"].get("long-tasks", {}).get("details", {}).get("items", [])
    return ", ".join("%s %.0f ms at %.0f ms" % (item["url"].rsplit("/", 1)[-1] or item["url"],
                                                item["duration"], item["startTime"])
                     for item in items[:6]) or "none"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--node-modules", required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--keep", help="keep each run's JSON report in this folder")
    args = parser.parse_args()
    lighthouse = os.path.join(os.path.abspath(args.node_modules), ".bin", "lighthouse")
    out = args.keep or tempfile.mkdtemp(prefix="zenk-lighthouse-")
    os.makedirs(out, exist_ok=True)

    httpd = serve.server(args.site)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/" % httpd.server_address[1]
    reports = []
    try:
        for run in range(args.runs):
            reports.append(run_lighthouse(lighthouse, url, os.path.join(out, "run%d.json" % (run + 1))))
    finally:
        httpd.shutdown()
        httpd.server_close()

    print("ZENK in Lighthouse %s, default mobile profile (simulated slow 4G, CPU 4x slower),"
          " %d runs, site %s served compressed; load average %.1f on %d cores"
          % (reports[0]["lighthouseVersion"], len(reports), args.site, os.getloadavg()[0],
             os.cpu_count()))
    good = True
    for n, report in enumerate(reports, 1):
        scores = {category: score(report, category) for category in CATEGORIES}
        times = {audit: report["audits"][audit]["numericValue"] for audit, *_ in TIMES}
        print("run %d: %s" % (n, ", ".join("%s %d" % item for item in scores.items())))
        print("  " + ", ".join("%s %s%s" % (label, ("%.0f" if unit else "%.3f") % times[audit], unit)
                               for audit, label, unit, _ in TIMES))
        print("  LCP element: %s; %s" % (lcp_element(report), lcp_phases(report)))
        print("  long tasks: %s" % long_tasks(report))
        kinds, scripts = main_thread(report)
        print("  main thread: %s" % kinds)
        print("  scripts: %s" % scripts)
        for category in CATEGORIES:
            if scores[category] < AIM_SCORES[category]:
                good = False
                print("  %s %d MISSES the aim of %d: %s" % (category, scores[category],
                      AIM_SCORES[category], ", ".join(failed_audits(report, category))))
    print("medians:")
    for audit, label, unit, aim in TIMES:
        median = statistics.median(report["audits"][audit]["numericValue"] for report in reports)
        text = ("%.0f" if unit else "%.3f") % median
        if aim is None:
            print("  %s %s%s" % (label, text, unit))
            continue
        meets = median <= aim
        good = good and meets
        print("  %s %s%s (aim: at most %s%s): %s" % (label, text, unit, aim, unit,
                                                  "meets the aim" if meets else "MISSES the aim"))
    print("reports in %s" % out)
    print("all aims met" if good else "SOME AIMS MISSED")
    return 0  # figures, as the other benchmarks give them; they fail no build


if __name__ == "__main__":
    sys.exit(main())
