"""Help when stuck, on the game page in headless Chromium: Undo and Redo
after every kind of step, on small levels drawn here and played by their
level links; the dead-end warning on level 3; Hint's three stages (the piece
marked, the walk to it, the push played), by key and by button, and three
presses a push from a level's start until it is cleared; the count of steps
against the fewest; Show solution from partway through a level. Boards are read back
from the canvas and checked by the rules model of tests/support/rulesModel/zenkplay.py.
Run by web_play_tests.py, which sets level_tests.RUNNER.
"""

import os
import subprocess
import time

import level_tests
from level_tests import drawn
from oracle import fewest_steps, first_pushes, shortest_way
from webgame import zp

import play_tests as pt

WARNING = "This board can no longer be cleared"

# What the page's parts say on the hub, noted from the page's start with the
# time each was said.
# The hub's events as they come, heard from the moment the hub is made: the
# page's parts start once it has painted, the hub first.
RECORD_EVENTS = """window.zenkEvents = [];
Object.defineProperty(window, "ZenkHub", { configurable: true, set(hub) {
  Object.defineProperty(window, "ZenkHub", { value: hub, writable: true, configurable: true });
  ["level", "step", "undo", "redo", "hint", "hint-marks", "dead-end", "clearable"].forEach(name =>
    hub.on(name, value => window.zenkEvents.push([name, value === undefined ? null : value,
                                                  performance.now()])));
} });"""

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


# What a press that must do nothing more would change: the hub's events (but
# the solver's word on the board and the warning it brings, which come when
# the worker answers), the sounds started and the board the game shows.
STILL = ("[window.zenkEvents.filter(e => e[0] !== 'clearable' && e[0] !== 'dead-end').length,"
         " window.zenkSounds.length,"
         " Module.gameView && Module.gameView.cells.join(''), Module.gameView && Module.gameView.col,"
         " Module.gameView && Module.gameView.row]")


REDO_KEYS = ("y", "Z", "button")  # Y, Shift+Z and the button, in turn over the cases


def events(game, name):
    return [value for event, value, _ in game.evaluate("window.zenkEvents") if event == name]


def status(game):
    return game.evaluate("document.getElementById('status').textContent")


class HelpCase(level_tests.PageCase):
    def play(self, name, script="", **options):
        return level_tests.RUNNER.play(self, name, script=RECORD_EVENTS + script, **options)

    def undo(self, play, key="z"):
        """One undo, by `key` or by the button ("button")."""
        if key == "button":
            play.game.browser.request("click", selector="#undo")
        else:
            play.game.press(key)

    def redo(self, play, key="y"):
        """One redo, by Y, by Shift+Z ("Z") or by the button ("button")."""
        game = play.game
        if key == "button":
            game.browser.request("click", selector="#redo")
        elif key == "Z":
            game.wait_frames(2)
            game.browser.request("keyDown", key="Shift")
            game.browser.request("keyDown", key="Z")
            game.browser.request("keyUp", key="Z")
            game.browser.request("keyUp", key="Shift")
        else:
            game.press(key)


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

                after, after_offer = play.board.copy(), play.offer
                self.undo(play)
                play.board, play.offer = before, offer
                play.expect("after Undo of " + name)
                game.hold_still(STILL, "after Undo of " + name)
                self.assertEqual(len(events(game, "undo")), 1)

                # Redo brings the step's board back, and Undo takes it again.
                self.assertEqual(game.evaluate("Module.redoSteps"), 1)
                self.redo(play, REDO_KEYS[len(name) % len(REDO_KEYS)])
                play.board, play.offer = after, after_offer
                play.expect("after Redo of " + name)
                game.wait_for("Module.redoSteps === 0", 20, "nothing left to redo after Redo of " + name)
                game.hold_still(STILL, "after Redo of " + name)
                self.assertEqual(len(events(game, "redo")), 1)
                self.undo(play)
                play.board, play.offer = before, offer
                play.expect("after Undo of the redone " + name)

                self.assertEqual(len([s for s in play.sounds() if s["what"] == "start"]), cues,
                                 "a cue sounded on Undo or Redo")
                self.assertEqual(game.output(), output, "Undo or Redo wrote a line")

                # The game plays on from the board put back as from the
                # board itself: the same step does the same again, and a
                # merge by choice offers the kind it offered before.
                if step is None:
                    play.restart()
                else:
                    self.assertEqual(play.step(step), name)
                # A new step of the player's own forgets what could be redone.
                game.wait_for("Module.redoSteps === 0", 20, "a new step to forget what could be redone")
                self.redo(play)
                game.hold_still(STILL, "Redo with nothing to redo, after " + name)
                play.expect("after Redo with nothing to redo, after " + name)
                self.assertEqual(len(events(game, "redo")), 1)
                play.check_console(self)  # before the next page replaces this one

    def first_steps_of_level_1(self, play, count):
        """Plays the first `count` steps of level 1's solution: the boards
        from the start on, one after each step."""
        boards = [play.board.copy()]
        for direction, choice in shortest_way(play.board)[:count]:
            play.step(direction, choice)
            boards.append(play.board.copy())
        return boards

    def test_redo_steps_forward_through_what_undo_took_back_until_a_new_step(self):
        play = self.play("redo-steps")
        game = play.game
        boards = self.first_steps_of_level_1(play, 4)
        for count in range(3):
            self.undo(play)
            play.board = boards[3 - count]
            play.expect("after %d undos" % (count + 1))
        self.assertEqual(game.evaluate("Module.redoSteps"), 3)
        for count, key in enumerate(("y", "button")):
            self.redo(play, key)
            play.board = boards[2 + count]
            play.expect("after %d redos" % (count + 1))
        # A step of the player's own: nothing is left to redo.
        play.step(next(d for d in "UDLR" if play.board.outcome(d) == "walk"))
        game.wait_for("Module.redoSteps === 0", 20, "a new step to forget what could be redone")
        self.redo(play)
        game.hold_still(STILL, "Y with nothing to redo")
        play.expect("after Y with nothing to redo")
        self.assertEqual(len(events(game, "redo")), 2)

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
        boards = self.first_steps_of_level_1(play, 9)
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

        # Hint at a dead end moves nothing, says so and points to Undo.
        game.evaluate("document.getElementById('status').textContent = ''")
        game.press("h")
        game.wait_for("document.getElementById('status').textContent === %r" % DEAD_END_HINT, 20,
                      "Hint's word on the dead end")
        self.assertTrue(game.evaluate("document.getElementById('undo').classList.contains('offered')"))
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


KINDS = ("square", "disc", "gem", "triangle")
KINDS_PLURAL = ("squares", "discs", "gems", "triangles")
TOWARDS = {"U": "up", "D": "down", "L": "to the left", "R": "to the right"}
# What a push does, as the hint words it: {kinds} the pushed piece's kind,
# {choice} the kind to choose.
PUSH_RESULTS = {
    "slide": "it slides.", "sink": "it sinks into the hole.", "fill": "it fills the hole.",
    "merge-wall": "the two {kinds} merge into a wall.", "merge-away": "the two {kinds} merge and vanish.",
    "merge-choice": "the two {kinds} merge: choose the {choice}.",
}
DEAD_END_HINT = "No hint: this board can no longer be cleared. Undo (Z) takes back the last step."
RING = (255, 212, 0)  # the colour of the hint's ring and trail (hint-marks.js)

# The hint's marks and words as the page has them.
HINT_STATE = """(() => { const marks = document.getElementById('hint-marks');
  return {stage: document.getElementById('hint').dataset.stage || '',
          ring: marks.hidden ? null : marks.dataset.ring, trail: marks.hidden ? null : marks.dataset.trail,
          status: document.getElementById('status').textContent}; })()"""


class Push:
    """The first push of a way from a board: the cells walked to it, its
    direction, the piece's cell and kind, its outcome, the kind chosen, and
    how many moves of the way play it."""

    def __init__(self, board, moves):
        board = board.copy()
        self.walk = []
        for number, (direction, choice) in enumerate(moves):
            outcome = board.outcome(direction)
            if outcome != "walk":
                dc, dr = zp.STEPS[direction]
                self.cell = (board.col + dc, board.row + dr)
                self.kind = board.get(*self.cell)
                self.direction, self.outcome, self.choice = direction, outcome, choice
                self.moves = number + 1
                return
            board.step(direction)
            self.walk.append((board.col, board.row))
        raise AssertionError("the way has no push")

    def words(self):
        result = PUSH_RESULTS[self.outcome].format(
            kinds=KINDS_PLURAL[self.kind], choice=KINDS[self.choice] if self.choice is not None else "")
        return "Push the %s at column %d, row %d %s: %s" % (
            KINDS[self.kind], self.cell[0] + 1, self.cell[1] + 1, TOWARDS[self.direction], result)

    def trail_words(self):
        piece = "the %s %s" % (KINDS[self.kind], TOWARDS[self.direction])
        if not self.walk:
            return "From where you stand, push %s." % piece
        to = self.walk[-1]
        return "Walk %d step%s to column %d, row %d, then push %s." % (
            len(self.walk), "" if len(self.walk) == 1 else "s", to[0] + 1, to[1] + 1, piece)


def next_pushes(board):
    """The pushes a shortest way from `board` may start with, as the oracle
    has them, by the words the hint gives each."""
    return {push.words(): push for push in
            (Push(board, [(way, None) for way in walk + [direction]])
             for (_, direction), walk in first_pushes(board).items())}


def hinted_push(test, board, words):
    """The push of a shortest way from `board` that the hint's `words` name."""
    pushes = next_pushes(board)
    test.assertIn(words, pushes, "the hint names no push a shortest way starts with")
    return pushes[words]


def check_walk(test, board, ways, push, what):
    """`ways`, directions from `board`, are a walk over floor by the rules
    model as long as the oracle's shortest to `push`, to where it starts."""
    here = board.copy()
    for way in ways:
        test.assertEqual(here.step(way), "walk", "%s: %s is no walk" % (what, "".join(ways)))
    test.assertEqual(((here.col, here.row), len(ways)), (push.walk[-1], len(push.walk)) if push.walk
                     else ((board.col, board.row), 0), "%s: %s is no shortest walk to the push" % (what, "".join(ways)))


def ways_of(board, cells):
    """The directions of a walk that steps into `cells` in turn from the figure's."""
    ways, at = [], (board.col, board.row)
    for cell in cells:
        ways.append(next((way for way, (dc, dr) in zp.STEPS.items() if (at[0] + dc, at[1] + dr) == cell), "?"))
        at = cell
    return ways


def hint_state(game):
    return game.evaluate(HINT_STATE)


def ring_pixels(game, scratch, cells, spread=0.0):
    """How many pixels of the ring's colour a screenshot of the page shows in
    each of `cells` of the board, each widened by `spread` of a cell all
    round; a cell None counts the whole board."""
    path = os.path.join(scratch, "page.png")
    game.browser.request("screenshot", path=path, fullPage=False)
    ppm = subprocess.run([zp.CONVERT, path, "-depth", "8", "ppm:-"], capture_output=True,
                         check=True, timeout=30).stdout
    width, height, pixels = zp.read_ppm(ppm)
    left, top, size = game.evaluate("(r => [r.left, r.top, r.width / %d])(document.getElementById('canvas')"
                                    ".getBoundingClientRect())" % zp.COLUMNS)

    def count(x0, y0, x1, y1):
        found = 0
        for y in range(max(int(y0), 0), min(int(y1), height)):
            for x in range(max(int(x0), 0), min(int(x1), width)):
                at = 3 * (x + y * width)
                found += all(abs(pixels[at + i] - RING[i]) <= 16 for i in range(3))
        return found

    counts = []
    for cell in cells:
        if cell is None:
            counts.append(count(left - size, top - size, left + (zp.COLUMNS + 1) * size,
                                top + (zp.ROWS + 1) * size))
        else:
            counts.append(count(left + (cell[0] - spread) * size, top + (cell[1] - spread) * size,
                                left + (cell[0] + 1 + spread) * size, top + (cell[1] + 1 + spread) * size))
    return counts


class HintTest(HelpCase):
    def hint(self, game, by="key"):
        if by == "button":
            game.browser.request("click", selector="#hint")
        else:
            game.press("h")

    def fewest_steps(self, level):
        return fewest_steps(zp.Board.level(pt.CONFIG.data, level))

    def wait_stage(self, game, stage, what):
        game.wait_for("document.getElementById('hint').dataset.stage === %r || Module.exitStatus !== undefined"
                      % stage, 30, what)
        return hint_state(game)

    def heard(self, game, sentence, what):
        """The status line and the last sentence of the log, as Chromium's
        accessibility tree gives them, are `sentence`."""
        import a11y_tests  # loaded by the runner by then; it imports this file
        def heard(tree):
            status = tree.find("status")
            return tree.log()[-1:] == [sentence] and status and tree.text(status) == sentence
        a11y_tests.hear_when(game.browser, heard, lambda tree: "%s: heard %r and the status %r" % (
            what, tree.log()[-1:], tree.text(tree.find("status"))))

    def test_the_first_press_marks_the_next_push_and_moves_nothing(self):
        play = self.play("hint-first")
        game = play.game
        self.hint(game)
        state = self.wait_stage(game, "1", "the first stage")
        push = hinted_push(self, play.board, state["status"])
        self.assertEqual((state["ring"], state["trail"]), ("%d,%d" % push.cell, ""))
        game.hold_still(STILL, "the first press of Hint")
        play.expect("after the first press of Hint")
        self.assertEqual(events(game, "hint"), [])

    def test_the_hint_marks_the_piece_then_shows_the_walk_then_plays_the_push(self):
        for by in ("key", "button"):
            with self.subTest(by=by):
                play = self.play("hint-stages-" + by)
                game = play.game
                self.assertEqual(ring_pixels(game, self.scratch, [None]), [0], "the ring's colour before")

                # First: nothing moves; the piece is ringed, named, and heard.
                self.hint(game, by)
                state = self.wait_stage(game, "1", "the first stage")
                push = hinted_push(self, play.board, state["status"])
                self.assertGreater(len(push.walk), 0, "level 1 starts with a walk")
                self.assertEqual((state["ring"], state["trail"]), ("%d,%d" % push.cell, ""))
                chromium = level_tests.RUNNER.browser_kind == "chromium"
                if chromium:
                    self.heard(game, push.words(), "the first stage")
                game.hold_still(STILL, "the first press of Hint")
                play.expect("after the first press of Hint")
                self.assertEqual(events(game, "hint"), [])
                ring, board = ring_pixels(game, self.scratch, [push.cell, None], 0.25)
                self.assertGreater(ring, 40, "the ring round the piece on the screenshot")
                self.assertEqual(board, ring, "a mark away from the piece")

                # Second: the walk as a trail, and the push's direction.
                self.hint(game, by)
                state = self.wait_stage(game, "2", "the second stage")
                self.assertEqual((state["ring"], state["status"]), ("%d,%d" % push.cell, push.trail_words()))
                trail = [tuple(map(int, cell.split(","))) for cell in state["trail"].split()]
                check_walk(self, play.board, ways_of(play.board, trail), push, "the trail")
                if chromium:
                    self.heard(game, push.trail_words(), "the second stage")
                self.assertTrue(all(ring_pixels(game, self.scratch, trail)), "a dot on each cell walked")
                play.expect("after the second press of Hint")

                # Third: the walk and the push are played, and the marks go.
                self.hint(game, by)
                self.wait_stage(game, "", "the push played")
                ways = [next(way for way, arrow in zp.ARROW_KEYS.items() if "Arrow" + arrow == key)
                        for key in events(game, "hint")]
                check_walk(self, play.board, ways[:-1], push, "the keys Hint pressed")
                self.assertEqual(ways[-1:], [push.direction], "the push Hint pressed")
                for way in ways:
                    play.board.step(way)
                play.expect("after the third press of Hint")
                state = hint_state(game)
                self.assertEqual((state["ring"], state["status"]), (None, ""))

                # A step of the player's own takes the marks and words away.
                self.hint(game, by)
                self.wait_stage(game, "1", "the next push marked")
                play.step(next(d for d in "UDLR" if play.board.outcome(d) == "walk"))
                state = hint_state(game)
                self.assertEqual((state["stage"], state["ring"], state["status"]), ("", None, ""))
                play.check_console(self)

    def hint_until_solved(self, play, level, solved):
        """Hint three times a push, until `solved` (a page expression) holds;
        each third press plays walks and then one push."""
        game = play.game
        for pushes in range(100):
            if game.evaluate(solved):
                return
            stepped = len(events(game, "step"))
            for stage in ("1", "2", ""):
                self.hint(game)
                self.wait_stage(game, stage, "stage %r of Hint's push %d on level %d" % (stage, pushes + 1, level))
            game.wait_for("window.zenkEvents.filter(e => e[0] === 'step').length > %d && "
                          "window.zenkEvents.filter(e => e[0] === 'step').slice(-1)[0][1] !== 'walk'"
                          % stepped, 30, "Hint's push %d on level %d" % (pushes + 1, level))
            outcomes = events(game, "step")[stepped:]
            self.assertEqual(outcomes[:-1], ["walk"] * (len(outcomes) - 1),
                             "Hint's push %d on level %d played more than one push" % (pushes + 1, level))
        self.fail("100 pushes by Hint did not clear level %d" % level)

    def test_three_presses_a_push_clear_levels_1_5_and_15_in_their_fewest_steps(self):
        for level in (1, 5, 15):
            with self.subTest(level=level):
                board = zp.Board.level(pt.CONFIG.data, level)
                play = self.play("hint-%d" % level, link=None if level == 1 else board)
                solved = ("window.zenkEvents.some(e => e[0] === 'level' && e[1] === 2)" if level == 1
                          else "Module.exitStatus === 1")
                self.hint_until_solved(play, level, solved)
                fewest = self.fewest_steps(level)
                self.assertEqual(status(play.game), "Solved in %d steps. The fewest is %d."
                                 % (fewest, fewest))
                play.check_console(self)

    def test_in_a_kind_selection_of_the_players_own_the_hint_names_the_kind_then_chooses_it(self):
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
        self.hint(game)
        state = self.wait_stage(game, "1", "the kind named")
        self.assertEqual((state["ring"], state["status"]), (None, "Choose the triangle for the merged gems."))
        self.assertEqual(events(game, "hint"), [])
        self.hint(game)
        game.wait_for("window.zenkEvents.some(e => e[0] === 'hint' && e[1] === 'Enter')", 30,
                      "Hint's choice")
        self.assertEqual(events(game, "hint"), ["ArrowDown", "Enter"])
        play.board.set(merged[0], merged[1], 3)
        play.expect("after Hint chose kind 3")
        # The last push: a slide into... the merge of the two triangles.
        push = Push(play.board, [("R", None)])
        self.hint(game)
        self.assertEqual(self.wait_stage(game, "1", "the last push")["status"], push.words())
        self.hint(game)
        self.wait_stage(game, "2", "the last push's trail")
        self.hint(game)
        self.assertEqual(game.wait_exit(), 1)
        self.assertEqual(events(game, "hint"), ["ArrowDown", "Enter", "ArrowRight"])


STEP_COUNT = "document.getElementById('step-count').textContent"
# The best count kept for a level, by its name there.
BEST_STEPS = "JSON.parse(localStorage.getItem('zenk-best-steps') || '{}')[%r]"
# The browser's profile is the whole run's: the best counts earlier tests
# left are forgotten as a test's page first opens (not when it reloads).
FORGET_BESTS = """if (!sessionStorage.getItem("zenkBestsForgotten")) {
  localStorage.removeItem("zenk-best-steps");
  sessionStorage.setItem("zenkBestsForgotten", "yes");
}"""


class StepCountTest(HelpCase):
    def wait_count(self, game, steps, fewest, what, best=None):
        shown = "Steps: %d · Fewest: %d" % (steps, fewest) + ("" if best is None else " · Best: %d" % best)
        game.wait_for("%s === %r" % (STEP_COUNT, shown), 30, "%s: %r" % (what, shown))

    def test_the_count_follows_undo_redo_and_restart_and_a_solved_level_says_it_against_the_fewest(self):
        play = self.play("step-count", script=FORGET_BESTS)
        game = play.game
        moves = shortest_way(play.board)
        fewest = len(moves)
        self.wait_count(game, 0, fewest, "the level's start")
        play.follow(moves[:3])
        self.wait_count(game, 3, fewest, "three steps")
        # A walk into a wall is no step the game acted on.
        wall = next(d for d in "UDLR" if play.board.outcome(d) == "wall")
        play.step(wall)
        self.wait_count(game, 3, fewest, "a walk into the wall")
        self.undo(play)
        self.wait_count(game, 2, fewest, "after Undo")
        self.redo(play)
        self.wait_count(game, 3, fewest, "after Redo")
        play.board = zp.Board.level(pt.CONFIG.data, 1)
        for direction, choice in moves[:3]:
            play.board.step(direction, choice)
        play.expect("after Redo")
        play.restart()
        self.wait_count(game, 0, fewest, "after R")
        # Undo of the restart brings back the count that went with the board.
        self.undo(play)
        self.wait_count(game, 3, fewest, "after Undo of R")
        play.restart()
        # Two steps more than the fewest: a step away and back.
        there = next(d for d in "UDLR" if play.board.outcome(d) == "walk")
        back = {"U": "D", "D": "U", "L": "R", "R": "L"}[there]
        play.follow([(there, None), (back, None)] + moves)
        self.assertEqual(play.level, 2)
        self.assertEqual(status(game), "Solved in %d steps. The fewest is %d." % (fewest + 2, fewest))
        self.assertEqual(game.evaluate(BEST_STEPS % "1"), fewest + 2)

        # Level 2 starts at 0; a best that is better is kept in its place.
        self.wait_count(game, 0, fewest_steps(zp.Board.level(pt.CONFIG.data, 2)), "level 2's start")
        game.browser.request("reload")
        game.wait_for("window.Module && Module.framesShown >= 1", 30, "the page again")
        game.released_at = None  # the new page counts its frames afresh
        play.level, play.board = 1, zp.Board.level(pt.CONFIG.data, 1)
        self.wait_count(game, 0, fewest, "level 1 again", best=fewest + 2)
        play.follow(moves)
        self.assertEqual(status(game), "Solved in %d steps. The fewest is %d." % (fewest, fewest))
        self.assertEqual(game.evaluate(BEST_STEPS % "1"), fewest)

    def test_a_linked_level_keeps_its_best_by_its_link(self):
        board = level_tests.LEVELS["solvable without a choice"][0].copy()
        play = self.play("step-count-link", script=FORGET_BESTS, link=board)
        game = play.game
        moves = shortest_way(board)
        self.wait_count(game, 0, len(moves), "the link's start")
        play.follow(moves)
        self.assertEqual(game.wait_exit(), 1)
        self.assertEqual(status(game), "Solved in %d steps. The fewest is %d." % (len(moves), len(moves)))
        self.assertEqual(game.evaluate(BEST_STEPS % level_tests.link_of(board)), len(moves))


class ShowSolutionFromHereTest(HelpCase):
    def test_show_solution_plays_on_from_partway_through_a_level(self):
        play = self.play("show-partway")
        game = play.game
        moves = shortest_way(play.board)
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
