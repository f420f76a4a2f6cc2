"""Show solution on the game page: the solver's solutions played on levels
1, 5 and 15, and stopped by a key, a tap or the button with play going on
from there.
"""

import re
import time

from level_tests import RUNNER, PageCase
from help_tests import STEP_COUNT
from oracle import fewest_steps, shortest_way
from webgame import zp

import play_tests as pt


class ShowSolutionTest(PageCase):
    def show_solution(self, play):
        """Show solution on the level in play, until it has loaded the next
        level or ended the game."""
        game = play.game
        game.browser.request("click", selector="#show-solution")
        if play.level == zp.LAST_LEVEL:
            self.assertEqual(game.wait_exit(60), 1)
            return
        loading = "Loading map maps/map_%02d.dat" % (play.level + 1)
        deadline = time.monotonic() + 60
        while loading not in game.output():
            self.assertLess(time.monotonic(), deadline, "Show solution did not solve level %d"
                            % play.level)
            time.sleep(0.1)
        play.level += 1
        play.board = zp.Board.level(pt.CONFIG.data, play.level)
        play.expect("after Show solution")

    def test_show_solution_solves_levels_1_5_and_15(self):
        # Level 1 as the page opens, goes on to level 2; levels 5 and 15 by
        # their links, each played in the last level's place, end the game.
        for level in (1, 5, 15):
            with self.subTest(level=level):
                board = zp.Board.level(pt.CONFIG.data, level)
                play = RUNNER.play(self, "show-%d" % level, link=None if level == 1 else board)
                self.show_solution(play)
                if level != 1:
                    self.assertEqual(play.game.evaluate("document.getElementById('ended-text').textContent"),
                                     "Solved")
                play.check_console(self)  # before the next page replaces this one

    def test_a_key_a_tap_or_the_button_stops_it_and_play_goes_on(self):
        fewest = fewest_steps(zp.Board.level(pt.CONFIG.data, 1))
        stoppers = {
            "the button": lambda game: game.browser.request("click", selector="#show-solution"),
            "a key": lambda game: game.press("r"),
            "a tap": lambda game: game.browser.request("tap", **self.canvas_middle(game)),
        }
        for name, stop in stoppers.items():
            with self.subTest(name):
                play = RUNNER.play(self, "stop")
                game = play.game
                start = game.evaluate("[Module.gameView.col, Module.gameView.row]")
                game.browser.request("click", selector="#show-solution")
                # Stopped once the figure is under way: a board of the
                # solution's middle shows only a quarter of a second, too
                # short for a screenshot to be sure to catch it.
                game.wait_for("Module.gameView.col !== %d || Module.gameView.row !== %d" % tuple(start),
                              30, "the solution's first step")
                stop(game)
                game.wait_for("document.getElementById('show-solution').textContent"
                              " === 'Show solution'", 10, "Show solution to stop")
                game.hold_still("Module.gameView", "Show solution stopped")
                # The board it stopped on, shown on the canvas, lies on a
                # shortest way, as many steps along it as the page counts.
                view = game.evaluate("Module.gameView")
                stopped = play.board.copy()
                stopped.cells, stopped.col, stopped.row = list(view["cells"]), view["col"], view["row"]
                game.wait_screen(stopped.screen(), "the board Show solution stopped on")
                steps = int(re.match(r"Steps: (\d+)", game.evaluate(STEP_COUNT)).group(1))
                self.assertLess(steps, fewest, "Show solution went on to the end")
                self.assertEqual(fewest_steps(stopped), fewest - steps,
                                 "the board shown is no board of a shortest way, %d steps along" % steps)
                # The player takes over from there: every step by the model.
                play.board = stopped
                play.follow(shortest_way(stopped))
                self.assertEqual(play.level, 2)

    @staticmethod
    def canvas_middle(game):
        return game.evaluate("(() => { const r = document.getElementById('canvas')"
                             ".getBoundingClientRect(); return {x: r.left + r.width / 2,"
                             " y: r.top + r.height / 2}; })()")
