"""The page's offline copy (src/platform/web/offline), on a phone's screen:
after one visit the game opens and plays with no network, and so does a
puzzle of the day, the site is kept once, and Chromium finds the page
installable.
"""

import datetime
import os

import puzzle_tests
import webplay as wpt
from phone_tests import PhoneCase
from webplay import pt, zp


class OfflineTest(PhoneCase):
    def test_after_one_visit_the_game_opens_and_plays_with_no_network(self):
        play = self.play()
        game = play.game
        game.wait_for("navigator.serviceWorker.controller !== null", 30,
                      "the offline copy to take charge of the page")
        game.browser.request("offline", offline=True)
        try:
            game.browser.request("reload")
            game.released_at = None
            game.wait_for("window.Module && Module.framesShown >= 1", 30, "the first frame offline")
            play.board = zp.Board.level(pt.CONFIG.data, 1)
            play.expect("level 1, offline")
            play.step(next(d for d in "UDLR" if play.board.outcome(d) == "walk"))
            game.wait_for("window.zenkMedia.length && !window.zenkMedia[0].paused"
                          " && window.zenkMedia[0].currentTime > 0", 20, "the tune, offline")
        finally:
            game.browser.request("offline", offline=False)

    def test_after_one_visit_a_puzzle_of_the_day_opens_with_no_network(self):
        play = self.play()
        game = play.game
        game.wait_for("navigator.serviceWorker.controller !== null", 30,
                      "the offline copy to take charge of the page")
        date, (_, board, _, _) = sorted(puzzle_tests.shipped_days().items())[2]
        game.browser.request("offline", offline=True)
        try:
            game.evaluate("window.zenkEarlierPage = true; location.hash = 'daily=%s'" % date)
            game.wait_for("!window.zenkEarlierPage && window.Module && Module.framesShown >= 1", 30,
                          "the puzzle of the day, offline")
            game.wait_screen(board.screen(), "the day's level, offline")
            self.assertEqual(game.evaluate("document.getElementById('playing').textContent"),
                             "Puzzle of the day, " + puzzle_tests.in_words(datetime.date.fromisoformat(date)))
        finally:
            game.browser.request("offline", offline=False)

    def test_the_site_keeps_one_copy_of_one_build(self):
        play = self.play()
        game = play.game
        game.wait_for("navigator.serviceWorker.controller !== null", 30, "the offline copy")
        caches = game.evaluate("caches.keys()")
        self.assertEqual(len(caches), 1, caches)
        cached = game.evaluate("caches.open(%r).then(c => c.keys()).then(keys =>"
                               " keys.map(r => new URL(r.url).pathname))" % caches[0])
        site = sorted("/" + name for name in os.listdir(wpt.SITE.folder) if name != "sw.js")
        self.assertEqual(sorted(set(cached)), site)

    def test_chromium_finds_the_page_installable(self):
        play = self.play()
        self.assertEqual(play.game.browser.request("installabilityErrors"), [])
