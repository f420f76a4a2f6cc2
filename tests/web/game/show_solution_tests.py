"""Show solution on the game page: the solver's solutions played, and
stopped by a key, a tap or the button with play going on from there.
"""

import time

from level_tests import RUNNER, PageCase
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
        play = RUNNER.play(self, "show")
        for level in range(1, zp.LAST_LEVEL + 1):
            if level in (1, 5, 15):
                self.show_solution(play)
                play.offer = 3 if level == 5 else play.offer  # level 5 needs kind 3
            else:
                play.solve_level()
        self.assertIn("All fifteen levels solved", play.game.evaluate(
            "document.getElementById('ended-text').textContent"))

    def test_a_key_a_tap_or_the_button_stops_it_and_play_goes_on(self):
        moves = zp.solve(pt.CONFIG.solver, pt.CONFIG.data, 1)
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
                shown = game.screen()
                steps = next((count for count in range(len(moves) + 1)
                              if self.after(play.board, moves[:count]).screen() == shown), None)
                self.assertIsNotNone(steps, "the board shown is not one of the solution's")
                self.assertLess(steps, len(moves), "Show solution went on to the end")
                # The player takes over from there: every step by the model.
                play.board = self.after(play.board, moves[:steps])
                play.follow(moves[steps:])
                self.assertEqual(play.level, 2)

    @staticmethod
    def after(board, moves):
        board = board.copy()
        board.restart()
        for direction, choice in moves:
            board.step(direction, choice)
        return board

    @staticmethod
    def canvas_middle(game):
        return game.evaluate("(() => { const r = document.getElementById('canvas')"
                             ".getBoundingClientRect(); return {x: r.left + r.width / 2,"
                             " y: r.top + r.height / 2}; })()")
