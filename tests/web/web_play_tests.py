"""ZENK in the browser as a player meets it: the web build (make web) served
on 127.0.0.1 and played in Debian's headless Chromium with real key presses,
its canvas read back and checked against the rules after every key. The
desktop play tests' own cases run here too, on a page instead of a window.
With --browser firefox or webkit, the suite's core (CORE) runs in Firefox
ESR or WebKitGTK instead, or the tests named. The suites sit in a folder
for each folder of the page's sources (src/platform/web), the harness they
share in support/.

  python3 tests/web/web_play_tests.py --site build-web --data data \\
      --solver build/zenk-solve --node-modules build-emcc/node/node_modules \\
      [--browser chromium|firefox|webkit] [--out DIR] [--screenshot docs/web.png]
      [--phone-screenshot docs/phone.png] [TestName ...]
"""

import argparse
import glob
import importlib
import os
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
# The harness (support), and the suites in a folder for each folder of the
# page's sources (src/platform/web), each importing the others by name.
for folder in sorted(os.listdir(HERE)):
    if os.path.isdir(os.path.join(HERE, folder)) and not folder.startswith("_"):
        sys.path.insert(0, os.path.join(HERE, folder))

import level_tests  # noqa: E402
import webdriver  # noqa: E402
import webgame  # noqa: E402
import webplay  # noqa: E402
from webplay import CONFIG, WebPlay, pt  # noqa: E402

# Every suite (a file named *_tests.py in a folder here), and its test
# classes here by name, where unittest and the core below find them; a class
# a suite takes from another is that one's.
SUITES = [importlib.import_module(os.path.basename(path)[:-3])
          for path in sorted(glob.glob(os.path.join(HERE, "*", "*_tests.py")))]
for suite in SUITES:
    globals().update({name: value for name, value in vars(suite).items()
                      if isinstance(value, type) and issubclass(value, unittest.TestCase)
                      and value.__module__ == suite.__name__})


# The suite's core, which every engine plays: the whole game, the editor's
# verdicts, a level link, the tune, a clean console, Hint's first stage and
# Redo. The other engines
# play the rest too when it is named, but for what Chromium's DevTools alone
# give (a phone's screen, downloads, a first visit, going offline); make
# test keeps them to the core, for its time.
CORE = [
    "WholeGameTest",
    "EditorTest.test_the_verdict_on_small_levels_agrees_with_zenk_solve",
    "LevelLinkTest.test_a_link_plays_its_level_r_restarts_it_and_its_solution_solves_it",
    "MyLevelsTest.test_my_levels_are_kept_and_reordered",
    "CollectionLinkTest.test_a_collection_link_plays_its_levels_in_order_to_the_end",
    "SoundTest.test_the_tune_starts_with_the_first_key_and_repeats",
    "PageTest.test_the_page_shows_the_game_and_the_board_takes_the_keyboard",
    "HintTest.test_the_first_press_marks_the_next_push_and_moves_nothing",
    "UndoTest.test_redo_steps_forward_through_what_undo_took_back_until_a_new_step",
]
# And what one engine's driver can do and the other's cannot: WebKitGTK's
# WebDriver cannot take the network away.
CORE_ALSO = {"firefox": ["MyLevelsTest.test_my_levels_open_with_no_network"]}


class EachTestAlone(unittest.TextTestResult):
    """Each test starts in a browser of its own, with nothing an earlier
    test's pages kept; has every page it opened checked for console
    problems as it ends; and is told with the time it took."""

    def startTest(self, test):
        self.began = time.monotonic()
        super().startTest(test)
        test.addCleanup(webplay.check_every_page, test)  # the first added runs last
        try:
            webplay.BROWSER.request("fresh", origin=webplay.SITE.url.rstrip("/"))
        except Exception:
            self.addError(test, sys.exc_info())

    def stopTest(self, test):
        super().stopTest(test)
        self.stream.writeln("    took %.1f s" % (time.monotonic() - self.began))
        self.stream.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--solver")
    parser.add_argument("--node-modules", required=True)
    parser.add_argument("--out", default=".")
    parser.add_argument("--screenshot", help="save a picture of the page here")
    parser.add_argument("--editor-screenshot", help="save a picture of the level editor here")
    parser.add_argument("--phone-screenshot", help="save a picture of the page on a phone here")
    parser.add_argument("--browser", choices=("chromium", "firefox", "webkit"), default="chromium",
                        help="the engine; Firefox and WebKitGTK run the suite's core unless "
                             "tests are named")
    parser.add_argument("--skipped", help="write a line here for each test skipped, with why")
    args, rest = parser.parse_known_args()
    if args.browser != "chromium" and not [arg for arg in rest if not arg.startswith("-")]:
        rest += CORE + CORE_ALSO.get(args.browser, [])
    pt.CONFIG.data = os.path.abspath(args.data)
    pt.CONFIG.solver = os.path.abspath(args.solver) if args.solver else None
    pt.CONFIG.out = os.path.abspath(args.out)
    CONFIG.screenshot = args.screenshot
    CONFIG.phone_screenshot = args.phone_screenshot
    CONFIG.node_modules = os.path.abspath(args.node_modules)
    CONFIG.browser = args.browser
    # Reading the canvas takes most of a step's time; the other engines read
    # it at each level's start, and Chromium after every step.
    CONFIG.canvas_each_step = args.browser == "chromium"
    os.makedirs(pt.CONFIG.out, exist_ok=True)
    webplay.SITE = site = webgame.Site(args.site)
    if args.browser == "webkit":
        webplay.BROWSER = browser = webdriver.WebDriverBrowser(site, pt.CONFIG.out)
    else:
        webplay.BROWSER = browser = webgame.Browser(args.node_modules, pt.CONFIG.out, args.browser)
    vars(level_tests.RUNNER).update(browser=browser, site=site, play=WebPlay,
                                    browser_kind=args.browser, screenshot=args.editor_screenshot)
    try:
        program = unittest.main(argv=[sys.argv[0], "-v"] + rest, exit=False,
                                testRunner=unittest.TextTestRunner(resultclass=EachTestAlone, verbosity=2))
    finally:
        browser.close()
        site.close()
    if args.skipped:
        with open(args.skipped, "w") as f:
            f.writelines("%s: %s\n" % (test.id(), why) for test, why in program.result.skipped)
    # A name or pattern that matches nothing, or only tests skipped here
    # (a part of a test skipped is a subtest's), tests nothing: a failure.
    skipped_whole = [test for test, _ in program.result.skipped if not hasattr(test, "test_case")]
    if program.result.testsRun == len(skipped_whole):
        sys.exit("no test ran (asked for: %s)" % (" ".join(rest) or "every test"))
    sys.exit(not program.result.wasSuccessful())


if __name__ == "__main__":
    main()
