"""unittest.main for a test script that CTest runs, with CTest's exit
statuses: 0 when every test ran and passed, 77 (the SKIP_RETURN_CODE the
CMakeLists give it) when one was skipped and none failed, 1 otherwise,
running no test at all included."""

import sys
import unittest

SKIP = 77


def main(argv=None):
    result = unittest.main(argv=argv, exit=False).result
    if not result.wasSuccessful() or result.testsRun == 0:
        sys.exit(1)
    if result.skipped:
        print("SKIPPED: " + "; ".join(reason for _, reason in result.skipped))
        sys.exit(SKIP)
    sys.exit(0)
