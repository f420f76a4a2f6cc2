"""The page played as the desktop play tests play the window: WebPlay, a run
of the game on a page with the board the rules say it must show, and
WebCase, the cases that play it. The runner (web_play_tests.py) sets the
run's browser and site here; every suite plays through them.
"""

import argparse
import collections
import sys

import level_tests
import webgame

import play_tests as pt
import zenkplay as zp


# canvas_each_step: the board is read from the canvas after every step, not
# only at each level's start (main says when).
CONFIG = argparse.Namespace(screenshot=None, phone_screenshot=None, node_modules=None,
                            browser="chromium", canvas_each_step=True)
BROWSER = None
SITE = None



def check_every_page(test):
    """Runs last as a test ends: no page the test opened, whether a game of
    its looked at it or not, told the console of a problem. What a game took
    from the console is its own to check (WebPlay.check_console)."""
    events = BROWSER.held_events + BROWSER.request("events")
    BROWSER.held_events = []
    problems = ["page %d: %s: %s" % (event["page"], event["type"], event["text"])
                for event in events if event["type"] in webgame.PROBLEMS]
    test.assertFalse(problems, "a page this test opened reported:\n%s" % "\n".join(problems))


class WebPlay(pt.Play):
    """The desktop tests' Play, on a page: a run of the game together with
    the board the rules say it must show."""

    def __init__(self, test, name, width=800, height=600, link=None,
                 game_class=webgame.WebGame, page=None, **options):
        """`link`, a zp.Board: the page is opened on its level link, and plays
        it in the last level's place; or on `page`, given, a link that plays
        that board there (a puzzle's)."""
        if page is None:
            page = "" if link is None else "index.html#" + level_tests.link_of(link)
        self.game = game_class(BROWSER, SITE.url + page, pt.CONFIG.data, pt.CONFIG.out, name)
        test.addCleanup(self.game.stop)
        test.addCleanup(self.check_console, test)
        self.level = 1 if link is None else zp.LAST_LEVEL
        self.board = zp.Board.level(pt.CONFIG.data, 1) if link is None else link.copy()
        self.offer = 0
        self.outcomes = collections.Counter()
        self.ended = False
        self.level_on_canvas = None
        self.game.start(width=width, height=height, **options)
        self.expect("level %d at start" % self.level)

    def expect(self, what):
        """The board on the canvas; or, where the canvas is read only at each
        level's start, between those in the view its frames are drawn from,
        which shows a key lost or taken twice at the step it happens."""
        if CONFIG.canvas_each_step or self.level != self.level_on_canvas:
            super().expect(what)
            self.level_on_canvas = self.level
        else:
            self.game.wait_view(self.board, "level %d, %s" % (self.level, what))

    def check_console(self, test):
        """Runs when the test ends: the console got no error of any kind."""
        problems = self.game.problems()
        for kind, text in self.game.messages:
            if kind not in ("log",) and (kind, text) not in problems:
                print("console %s: %s" % (kind, text), file=sys.stderr)
        test.assertFalse(problems, "the console reported:\n%s"
                         % "\n".join("%s: %s" % problem for problem in problems))

    def sounds(self):
        return self.game.evaluate(
            "window.zenkSounds.map(s => ({what: s.what, duration: s.duration,"
            " frames: s.frames, element: s.element}))")



class WebCase(pt.PlayTestCase):
    def play(self, **options):
        return WebPlay(self, self.id().rsplit(".", 1)[-1], **options)
