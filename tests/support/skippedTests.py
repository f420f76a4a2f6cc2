#!/usr/bin/python3
"""Lists the tests a `make test` run skipped, from the JUnit files its CTest
runs write (ctest --output-junit) and the browser suite's list of skipped
tests (web_play_tests.py --skipped), so that a skip is seen, never taken for
a pass. Run as root, as CI runs `make test`, every test can run: a skip then
fails.

usage: skippedTests.py FILE...
  FILE ending in .xml: a CTest JUnit file; any other: a line per skipped test
"""

import os
import sys
import xml.etree.ElementTree as ElementTree


def reason(case):
    """Why CTest did not run a test: the last line its output gives, else
    CTest's own word."""
    lines = [line.strip() for line in (case.findtext("system-out") or "").splitlines()
             if line.strip()]
    said = next((line for line in reversed(lines) if "SKIP" in line.upper()), None)
    if said or lines:
        return said or lines[-1]
    skipped = case.find("skipped")
    return skipped.get("message", "") if skipped is not None else case.get("status")


def skipped_in(path):
    """(where, test, why) for each test the file names as skipped."""
    if path.endswith(".xml"):
        where = os.path.basename(os.path.dirname(os.path.dirname(os.path.abspath(path))))
        root = ElementTree.parse(path).getroot()
        return [(where, case.get("name"), reason(case)) for case in root.iter("testcase")
                if case.find("skipped") is not None or case.get("status") == "disabled"]
    with open(path) as f:
        return [("web",) + tuple(line.rstrip("\n").split(": ", 1) + [""])[:2]
                for line in f if line.strip()]


def main(paths):
    if not paths:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        skipped = [entry for path in paths for entry in skipped_in(path)]
    except (OSError, ElementTree.ParseError) as error:
        print("skippedTests.py: no results to read (%s)" % error, file=sys.stderr)
        return 1
    if not skipped:
        print("== Skipped tests: none")
        return 0
    print("== Skipped tests (%d):" % len(skipped))
    for where, name, why in skipped:
        print("  %-10s %s: %s" % (where, name, why))
    if os.geteuid() == 0:
        print("== As root every test can run: a skip here hides a test")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
