"""Level 1 of the installed game, played with the moves the installed solver
gives for it, through tests/play, which presses each key in the game's
window and checks the board the window shows after it. Runs from the top of
the source tree, inside an X server of its own (tests/play/xvfb-play.sh).
Usage: levelOne.py --out FOLDER"""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.getcwd(), "tests", "play"))
import play_tests  # noqa: E402
import ctestunit  # noqa: E402  (tests/support, which play_tests puts on the path)


class InstalledLevelOne(play_tests.PlayTestCase):
    def test_the_solvers_moves_play_level_1_and_level_2_follows(self):
        play = self.play()
        play.solve_level()
        self.assertEqual(play.level, 2)
        # The game writes its lines out as it ends: Escape ends it.
        play.game.press("Escape")
        self.assertEqual(play.game.wait_exit(), 0)
        output = play.game.output()
        self.assertIn("level complete\n", output)
        self.assertIn("Loading map maps/map_02.dat\n", output)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    play_tests.CONFIG.game = "/usr/games/zenk"
    play_tests.CONFIG.data = "/usr/share/games/zenk"
    play_tests.CONFIG.solver = "/usr/games/zenk-solve"
    play_tests.CONFIG.out = os.path.abspath(args.out)
    ctestunit.main(argv=[sys.argv[0], "-v"])
