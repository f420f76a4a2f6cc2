"""Level links played on the game page: a good one played to its end, its
solution carried on to the editor and to Share, and each bad one named.
"""

import webgame
from level_tests import LEVELS, RUNNER, PageCase, carried_solution, link_of, solution
from webgame import zp

import play_tests as pt


class LevelLinkTest(PageCase):
    def test_a_link_plays_its_level_r_restarts_it_and_its_solution_solves_it(self):
        board = LEVELS["solvable with a choice"][0]
        play = RUNNER.play(self, "link", link=board)
        moves = solution(board, self.scratch)
        play.step(moves[0][0])
        play.restart()
        play.follow(moves)
        self.assertTrue(play.ended)
        game = play.game
        self.assertEqual(game.wait_exit(), 1)
        self.assertEqual(game.output().splitlines(), [
            "Map object created", "Map_sizeX: 100", "Map_sizeY: 30",
            "Loading map maps/map_15.dat", "Loading map maps/map_15.dat", "Map object deleted"])
        self.assertEqual(game.evaluate("document.getElementById('ended-text').textContent"),
                         "Solved")
        self.assertFalse(game.evaluate("document.getElementById('link-actions').hidden"))
        edit = game.evaluate("document.getElementById('link-edit').getAttribute('href')")
        self.assertTrue(edit.startswith("editor.html#"), edit)
        carried_solution(self, edit, board)
        game.browser.request("click", selector="#link-share")
        shared = game.evaluate("document.getElementById('link-shown').value")
        self.assertIn("/index.html#", shared)
        carried_solution(self, shared, board)

        # The fifteen levels: level 1, as a fresh page gives it.
        game.browser.request("click", selector="#link-levels")
        game.wait_for("location.hash === '' && window.Module && Module.framesShown >= 1", 30,
                      "level 1")
        game.wait_screen(zp.Board.level(pt.CONFIG.data, 1).screen(), "level 1 after the link")

    def test_a_bad_link_is_named_and_the_fifteen_levels_play(self):
        good = link_of(LEVELS["solvable without a choice"][0])
        cells = good[len("level="):good.index("@")]
        bad = {
            "level=" + cells[1:] + "@3,3": "it has 139 cell values, not 140",
            "level=" + cells[:-1] + "8@3,3": "a cell value is '8'",
            "level=" + cells: "it names no start cell",
            "level=" + cells + "@14,3": "the start 14,3 is off the board",
            "level=" + cells + "@0,0": "the start 0,0 is not on floor",
            link_of(LEVELS["not enclosed"][0]): "the level is not enclosed",
            good + "&solution=RQ": "is neither a solution of moves U, D, L and R nor show",
        }
        for link, reason in bad.items():
            with self.subTest(reason):
                game = webgame.WebGame(RUNNER.browser, RUNNER.site.url + "index.html#" + link,
                                       pt.CONFIG.data, pt.CONFIG.out, "bad-link")
                game.start()
                message = game.evaluate("document.getElementById('link-message').textContent")
                self.assertIn(reason, message)
                self.assertIn("cannot be played", message)
                game.wait_screen(zp.Board.level(pt.CONFIG.data, 1).screen(), "level 1")
                self.assertIn("Loading map maps/map_01.dat", game.output())
                self.check_console(game)
