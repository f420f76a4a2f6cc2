"""Help when stuck, on the game page in headless Chromium: Undo after every
kind of step, on small levels drawn here and played by their level links;
the dead-end warning on level 3; Hint pressed from a level's start until it
is cleared; Show solution from partway through a level. Boards are read back
from the canvas and checked by the rules model of tests/play/zenkplay.py.
Run by web_play_tests.py, which sets level_tests.RUNNER.
"""

import os
import sys
import time

import level_tests
from level_tests import drawn
from webgame import HERE, zp

import play_tests as pt

sys.path.insert(0, os.path.join(HERE, "..", "solver"))
import bfs_oracle  # noqa: E402

WARNING = "This board can no longer be cleared"

# What the page's parts say on the hub, noted from the page's start with the
# time each was said.
RECORD_EVENTS = """document.addEventListener("DOMContentLoaded", () => {
  window.zenkEvents = [];
  ["level", "undo", "hint", "dead-end", "clearable"].forEach(name =>
    ZenkHub.on(name, value => window.zenkEvents.push([name, value === undefined ? null : value,
                                                      performance.now()])));
});"""

# Each kind of step, from a small level's start: the row the level is drawn
# with (the figure @ on floor, walls above and below), the steps that lead up
# to it, and the step that Undo takes back (None: R).
UNDO_CASES = {
    "slide": ("###@1..3....##", "", "R"),
    "merge-away": ("###@11..3...##", "", "R"),
    "merge-wall": ("###@00..3...##", "", "R"),
    "merge-choice": ("###@22..3...##", "", "R"),
    "sink": ("###@3O..3...##", "", "R"),
    "fill": ("###@1O..1...##", "", "R"),
    "collide": ("###@.13.....##", "R", "R"),
    "hole": ("###@.O..1...##", "R", "R"),
    "R": ("###@.1..1...##", "R", None),
}


# What a press that must do nothing more would change: the hub's events, the
# sounds started and the board the game shows.
STILL = ("[window.zenkEvents.length, window.zenkSounds.length,"
         " Module.gameView && Module.gameView.cells.join(''), Module.gameView && Module.gameView.col,"
         " Module.gameView && Module.gameView.row]")


def fewest_steps(board):
    """The fewest steps that clear `board` from where the figure stands, or
    None when it can no longer be cleared: by the plain search of
    bfs_oracle.py, which shares no code with the solver the page runs."""
    grid = bfs_oracle.Grid(zp.COLUMNS, zp.ROWS, board.cells, board.col, board.row)
    found = bfs_oracle.search(grid, until_solved=True)
    return found.steps if found.solvable else None


def events(game, name):
    return [value for event, value, _ in game.evaluate("window.zenkEvents") if event == name]


def status(game):
    return game.evaluate("document.getElementById('status').textContent")


class HelpCase(level_tests.PageCase):
    def play(self, name, **options):
        return level_tests.RUNNER.play(self, name, script=RECORD_EVENTS, **options)

    def undo(self, play, key="z"):
        """One undo, by `key` or by the button ("button")."""
        if key == "button":
            play.game.browser.request("click", selector="#undo")
        else:
            play.game.press(key)


class UndoTest(HelpCase):
    def test_undo_brings_back_the_board_before_each_kind_of_step(self):
        for name, (row, lead, step) in UNDO_CASES.items():
            with self.subTest(name):
                play = self.play("undo-" + name, link=drawn(row))
                game = play.game
                play.follow([(direction, None) for direction in lead])
                before, offer = play.board.copy(), play.offer
                if step is None:
                    play.restart()
                else:
                    # A merge by choice takes the kind after the one on offer.
                    self.assertEqual(play.step(step, (offer + 1) % 4), name)
                self.assertNotEqual(play.board.screen(), before.screen(), "the step changed nothing")
                cues = len([s for s in play.sounds() if s["what"] == "start"])
                output = game.output()

                self.undo(play)
                play.board, play.offer = before, offer
                play.expect("after Undo of " + name)
                game.hold_still(STILL, "after Undo of " + name)
                self.assertEqual(len(events(game, "undo")), 1)
                self.assertEqual(len([s for s in play.sounds() if s["what"] == "start"]), cues,
                                 "a cue sounded on Undo")
                self.assertEqual(game.output(), output, "Undo wrote a line")

                # The game plays on from the board put back as from the
                # board itself: the same step does the same again, and a
                # merge by choice offers the kind it offered before.
                if step is None:
                    play.restart()
                else:
                    self.assertEqual(play.step(step), name)
                play.check_console(self)  # before the next page replaces this one

    def test_undo_in_a_kind_selection_takes_back_the_push_that_opened_it(self):
        play = self.play("undo-choosing", link=drawn("###@22..3...##"))
        game = play.game
        before = play.board.copy()
        game.press("Right")
        play.board.step("R")
        merged = (before.col + 2, before.row)
        play.expect_offer(merged, "the selection open")
        play.turn_offer("Up")
        play.expect_offer(merged, "the offer turned")
        self.undo(play)
        play.board, play.offer = before, 0
        play.expect("after Undo in the selection")
        # The selection is closed, and offers the kind it first offered.
        self.assertFalse(game.evaluate("Module.gameView.choosing"))
        self.assertEqual(play.step("R", 3), "merge-choice")
        self.assertEqual(play.board.get(*merged), 3)

    def test_undo_goes_back_step_by_step_to_the_level_start_and_a_new_level_starts_afresh(self):
        play = self.play("undo-steps")
        game = play.game
        moves = zp.solve(pt.CONFIG.solver, pt.CONFIG.data, 1)
        boards = [play.board.copy()]
        for direction, choice in moves[:9]:
            play.step(direction, choice)
            boards.append(play.board.copy())
        self.assertEqual(game.evaluate("Module.undoSteps"), 9)
        keys = ["z", "BackSpace", "button"]
        for count, board in enumerate(reversed(boards[:-1])):
            self.undo(play, keys[count % len(keys)])
            play.board = board
            play.expect("after %d undos" % (count + 1))
        # At the level's start there is nothing more to take back.
        self.undo(play)
        game.hold_still(STILL, "one undo more than steps")
        play.expect("after one undo more than steps")
        self.assertEqual(len(events(game, "undo")), 9)

        # Finishing a level forgets its steps.
        play.solve_level()
        self.assertEqual(game.evaluate("Module.undoSteps"), 0)
        self.undo(play)
        game.hold_still(STILL, "Undo on level 2's start")
        play.expect("level 2, after Undo")
        self.assertEqual(len(events(game, "undo")), 9)


class DeadEndTest(HelpCase):
    def wait_status(self, game, warned, what):
        game.wait_for("document.getElementById('status').textContent.includes(%r) === %s"
                      % (WARNING, "true" if warned else "false"), 20, what)

    def test_a_dead_end_push_on_level_3_is_warned_of_until_undo(self):
        play = self.play("dead-end", link=zp.Board.level(pt.CONFIG.data, 3))
        game = play.game
        play.step("R")
        self.assertEqual(play.step("D"), "slide")  # the disc pushed down out of every hole's reach
        self.wait_status(game, True, "the warning")
        self.assertIn("Undo", status(game))
        self.assertIn("Restart", status(game))
        self.assertEqual(events(game, "dead-end"), [True])

        # Hint at a dead end moves nothing, and says the warning again.
        game.evaluate("document.getElementById('status').textContent = ''")
        game.press("h")
        self.wait_status(game, True, "the warning after Hint")
        game.hold_still(STILL, "Hint at the dead end")
        play.expect("after Hint at the dead end")
        self.assertEqual(events(game, "hint"), [])

        self.undo(play)
        play.board.restart()
        play.board.step("R")
        play.expect("after Undo")
        self.wait_status(game, False, "the warning to go")
        self.assertEqual(events(game, "dead-end"), [True, False])

        # Back at the dead end, Show solution starts the level over first.
        play.step("D")
        self.wait_status(game, True, "the warning again")
        game.browser.request("click", selector="#show-solution")
        self.assertEqual(game.wait_exit(60), 1)
        self.assertEqual(game.output().count("Loading map maps/map_15.dat"), 2)
        self.assertEqual(events(game, "dead-end"), [True, False, True, False])


class HintTest(HelpCase):
    def hint_until_solved(self, play, level, solved):
        """H, again and again, until `solved` (a page expression) holds;
        returns the steps Hint played. Each press plays one arrow, a step, or
        in a kind selection Up or Down to the kind needed, then Return."""
        game = play.game
        steps = 0
        for _ in range(200):
            if game.evaluate(solved):
                return steps
            pressed = len(events(game, "hint"))
            game.press("h")
            game.wait_for("window.zenkEvents.filter(e => e[0] === 'hint').length > %d || (%s)"
                          % (pressed, solved), 30, "Hint's step on level %d" % level)
            keys = events(game, "hint")[pressed:]
            if keys and keys[-1] == "Enter":
                self.assertTrue(set(keys[:-1]) <= {"ArrowUp", "ArrowDown"}, keys)
            elif keys:
                self.assertIn(keys, [["ArrowUp"], ["ArrowDown"], ["ArrowLeft"], ["ArrowRight"]])
                steps += 1
        self.fail("200 presses of H did not clear level %d" % level)

    def fewest_steps(self, level):
        return fewest_steps(zp.Board.level(pt.CONFIG.data, level))

    def test_h_from_the_start_clears_levels_1_5_and_15_in_their_fewest_steps(self):
        play = self.play("hint-1")
        steps = self.hint_until_solved(play, 1, "window.zenkEvents.some(e => e[0] === 'level' && e[1] === 2)")
        self.assertEqual(steps, self.fewest_steps(1))
        play.level, play.board = 2, zp.Board.level(pt.CONFIG.data, 2)
        play.expect("after Hint solved level 1")
        play.check_console(self)

        for level in (5, 15):
            with self.subTest(level=level):
                play = self.play("hint-%d" % level, link=zp.Board.level(pt.CONFIG.data, level))
                steps = self.hint_until_solved(play, level, "Module.exitStatus === 1")
                self.assertEqual(steps, self.fewest_steps(level))
                play.check_console(self)


    def test_h_in_a_kind_selection_of_the_players_own_turns_the_offer_to_the_kind_needed(self):
        # Solvable only when the gems merge into kind 3, which the offer
        # reaches by Down from kind 0.
        play = self.play("hint-choosing", link=drawn("###@.2.23..###"))
        game = play.game
        play.step("R")
        play.step("R")
        game.press("Right")
        play.board.step("R")
        merged = (play.board.col + 1, play.board.row)
        play.expect_offer(merged, "the selection open")
        game.press("h")
        game.wait_for("window.zenkEvents.some(e => e[0] === 'hint' && e[1] === 'Enter')", 30,
                      "Hint's choice")
        self.assertEqual(events(game, "hint"), ["ArrowDown", "Enter"])
        play.board.set(merged[0], merged[1], 3)
        play.expect("after Hint chose kind 3")
        game.press("h")
        self.assertEqual(game.wait_exit(), 1)
        self.assertEqual(events(game, "hint"), ["ArrowDown", "Enter", "ArrowRight"])


class ShowSolutionFromHereTest(HelpCase):
    def test_show_solution_plays_on_from_partway_through_a_level(self):
        play = self.play("show-partway")
        game = play.game
        moves = zp.solve(pt.CONFIG.solver, pt.CONFIG.data, 1)
        play.follow(moves[:len(moves) // 2])
        game.browser.request("click", selector="#show-solution")
        deadline = time.monotonic() + 60
        while "Loading map maps/map_02.dat" not in game.output():
            self.assertLess(time.monotonic(), deadline, "Show solution did not solve level 1")
            time.sleep(0.1)
        # Played on from where it was: level 1 was never started over.
        self.assertEqual(game.output().count("Loading map maps/map_01.dat"), 1)
        play.level, play.board = 2, zp.Board.level(pt.CONFIG.data, 2)
        play.expect("after Show solution")
