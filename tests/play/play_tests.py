"""ZENK as a player meets it: the real program in an X window, driven by keys,
checked against what the rules say the board must show after every key.

Run inside an X server of its own, e.g.
  tests/play/xvfb-play.sh python3 tests/play/play_tests.py \
      --game build/zenk --data data --solver build/zenk-solve [TestName ...]
"""

import argparse
import collections
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "rulesModel"))
import zenkplay as zp  # noqa: E402
import ctestunit  # noqa: E402
import zenksdl  # noqa: E402

CONFIG = argparse.Namespace(game=None, data=None, solver=None, out=".")


class Play:
    """A run of the game together with the board the rules say it must show."""

    def __init__(self, test, name):
        self.game = zp.Game(CONFIG.game, CONFIG.data, CONFIG.out, name)
        test.addCleanup(self.game.stop)
        self.level = 1
        self.board = zp.Board.level(CONFIG.data, 1)
        self.offer = 0  # the kind the next selection starts from
        self.outcomes = collections.Counter()
        self.ended = False
        self.game.start()
        self.expect("level 1 at start")

    def expect(self, what):
        self.game.wait_screen(self.board.screen(), "level %d, %s" % (self.level, what))

    def expect_offer(self, cell, what):
        shown = self.board.screen()
        shown[cell[0] + cell[1] * zp.COLUMNS] = self.offer
        self.game.wait_screen(shown, "level %d, %s" % (self.level, what))

    def step(self, direction, choice=None):
        """One arrow press; a merge by choice is settled with `choice` (the
        offer as it stands when None). Returns the step's outcome."""
        outcome = self.board.outcome(direction)
        dc, dr = zp.STEPS[direction]
        merged = (self.board.col + 2 * dc, self.board.row + 2 * dr)
        self.game.press(zp.ARROW_KEYS[direction])
        self.board.step(direction)
        self.outcomes[outcome] += 1
        what = "step %s (%s)" % (direction, outcome)
        if outcome == "merge-choice":
            self.expect_offer(merged, what + ", the offer")
            self.choose(self.offer if choice is None else choice, merged)
        if self.board.solved():
            if self.level == zp.LAST_LEVEL:
                self.ended = True
                return outcome
            self.level += 1
            self.board = self.level_board()
            what += ", which solves the level"
        self.expect(what)
        return outcome

    def level_board(self):
        """The board the level in play starts from."""
        return zp.Board.level(CONFIG.data, self.level)

    def turn_offer(self, key):
        self.game.press(key)
        self.offer = (self.offer + (1 if key == "Up" else -1)) % 4

    def choose(self, kind, merged):
        """Up or Down, the shorter way round, until `kind` is offered; then Return."""
        while self.offer != kind:
            self.turn_offer("Up" if (kind - self.offer) % 4 <= 2 else "Down")
            self.expect_offer(merged, "choosing kind %d" % kind)
        self.game.press("Return")
        self.board.set(merged[0], merged[1], kind)

    def restart(self):
        self.game.press("r")
        self.board.restart()
        self.expect("after R")

    def follow(self, moves):
        for direction, choice in moves:
            self.step(direction, choice)

    def solve_level(self):
        level = self.level
        self.follow(zp.solve(CONFIG.solver, CONFIG.data, level))
        if not self.ended and self.level != level + 1:
            raise AssertionError("the solver's moves did not solve level %d" % level)

    def reach(self, wanted):
        """Plays on, level by level with the solver's moves, until a level is
        reached where a step with an outcome in `wanted` can be made; returns
        the steps that lead to it, or None when no level has one."""
        while not self.ended:
            path = self.board.find(wanted)
            if path is not None:
                return path
            self.solve_level()
        return None


class PlayTestCase(unittest.TestCase):
    def play(self):
        return Play(self, self.id().rsplit(".", 1)[-1])


class WindowTest(PlayTestCase):
    def test_window_captions_size_and_first_board(self):
        play = self.play()
        game = play.game
        self.assertEqual(game.title(), "AmigaOS4 ZENK  -  By the ZENK team")
        self.assertEqual(game.property("WM_NAME"), '"AmigaOS4 ZENK  -  By the ZENK team"')
        caption = zenksdl.icon_caption()
        self.assertEqual(game.property("WM_ICON_NAME"), '"%s"' % caption if caption else zenksdl.NO_ICON_CAPTION)
        self.assertEqual(game.size(), (zp.WINDOW_WIDTH, zp.WINDOW_HEIGHT))

        # The first board is level 1's file, cell for cell, with the player
        # drawn over the start cell and nowhere else.
        shown = game.screen()
        cells = zp.read_map(zp.map_path(CONFIG.data, 1))
        start = 5 + 3 * zp.COLUMNS
        self.assertEqual(shown[start], zp.PLAYER_TILE)
        for index, value in enumerate(cells):
            if index != start:
                self.assertEqual(shown[index], value, "cell (%d, %d)"
                                 % (index % zp.COLUMNS, index // zp.COLUMNS))


class QuitTest(PlayTestCase):
    def test_escape_ends_the_game_with_status_0(self):
        play = self.play()
        play.game.press("Escape")
        self.assertEqual(play.game.wait_exit(), 0)
        output = play.game.output()
        self.assertIn("Loading map maps/map_01.dat\n", output)
        self.assertTrue(output.endswith("Map object deleted\n"))

    def test_closing_the_window_ends_the_game_with_status_0(self):
        play = self.play()
        # A window manager offers the close only to windows that take it.
        self.assertIn("WM_DELETE_WINDOW", play.game.property("WM_PROTOCOLS"))
        zp.ask_window_to_close(play.game.window)
        self.assertEqual(play.game.wait_exit(), 0)
        self.assertTrue(play.game.output().endswith("Map object deleted\n"))


class RulesTest(PlayTestCase):
    # Every outcome a step can have. Each is tried on the first level that
    # offers it, from the level's start by the shortest steps that lead to
    # it, every step checked on the screen; then R takes the level back to its
    # start. The levels are solved with the solver's moves until every
    # outcome has been tried.
    OUTCOMES = ("walk", "wall", "hole", "slide", "sink", "fill", "blocked",
                "merge-wall", "merge-away", "merge-choice", "collide")

    def try_outcome(self, play, outcome):
        path = play.board.find({outcome})
        if path is None:
            return False
        for direction in path[:-1]:
            play.step(direction)
        # A merge by choice here takes the kind after the one on offer.
        self.assertEqual(play.step(path[-1], (play.offer + 1) % 4), outcome)
        level = play.level
        play.restart()
        self.assertEqual(play.level, level)
        return True

    def test_every_outcome_of_a_step_and_restart_change_the_board_by_the_rules(self):
        play = self.play()
        tried = {}
        while not play.ended:
            for outcome in self.OUTCOMES:
                if outcome not in tried and self.try_outcome(play, outcome):
                    tried[outcome] = play.level
            if len(tried) == len(self.OUTCOMES):
                break
            play.solve_level()
        print("outcomes tried, by level:", tried)
        self.assertEqual(tried.get("walk"), 1)
        self.assertEqual(tried.get("slide"), 1, "no push on level 1")
        self.assertTrue(set(tried) & set(zp.MERGE_OUTCOMES), "no level offers a merge")
        missing = set(self.OUTCOMES) - set(tried)
        self.assertFalse(missing, "no level offers %s" % ", ".join(sorted(missing)))


class KindSelectionTest(PlayTestCase):
    def test_up_and_down_turn_the_offer_and_return_confirms_it(self):
        play = self.play()
        path = play.reach({"merge-choice"})
        self.assertIsNotNone(path, "no level offers a merge of two kind-2 pieces")
        for direction in path[:-1]:
            play.step(direction)

        direction = path[-1]
        dc, dr = zp.STEPS[direction]
        merged = (play.board.col + 2 * dc, play.board.row + 2 * dr)
        play.game.press(zp.ARROW_KEYS[direction])
        play.board.step(direction)
        offers = [play.offer]
        play.expect_offer(merged, "the selection opens with the last kind confirmed")

        # Up four times goes once round, Down wraps below 0; keys that mean
        # nothing here change nothing, and Escape does not end the game.
        for key in ["Up"] * 4 + ["Down"] * 2 + ["Escape", "Left", "Right", "r"]:
            if key in ("Up", "Down"):
                play.turn_offer(key)
            else:
                play.game.press(key)
            offers.append(play.offer)
            play.expect_offer(merged, "offer after %s" % key)
        self.assertEqual(len(set(offers)), 4, "every kind was offered: %s" % offers)

        # Return confirms: the merged cell keeps the kind on offer and play
        # goes on, an arrow moving the player again.
        chosen = play.offer
        play.game.press("Return")
        play.board.set(merged[0], merged[1], chosen)
        play.expect("after Return")
        direction = next(d for d in "UDLR" if play.board.outcome(d) == "walk")
        play.step(direction)
        self.assertEqual(play.board.get(*merged), chosen)


class WholeGameTest(PlayTestCase):
    def test_the_solutions_play_all_fifteen_levels_to_the_end(self):
        solutions = {level: zp.solve(CONFIG.solver, CONFIG.data, level)
                     for level in range(1, zp.LAST_LEVEL + 1)}
        play = self.play()
        for level in range(1, zp.LAST_LEVEL + 1):
            self.assertEqual(play.level, level)
            self.assertFalse(play.ended)
            play.follow(solutions[level])
        self.assertTrue(play.ended)
        self.assertEqual(play.game.wait_exit(), 1)
        output = play.game.output()
        self.assertEqual(output.count("level complete\n"), zp.LAST_LEVEL - 1)
        self.assertIn("Loading map maps/map_15.dat\n", output)
        print("steps by outcome:", dict(play.outcomes))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--solver")
    parser.add_argument("--out", default=".")
    args, rest = parser.parse_known_args()
    for name in ("game", "data", "solver", "out"):
        value = getattr(args, name)
        setattr(CONFIG, name, os.path.abspath(value) if value else value)
    ctestunit.main(argv=[sys.argv[0], "-v"] + rest)


if __name__ == "__main__":
    main()
