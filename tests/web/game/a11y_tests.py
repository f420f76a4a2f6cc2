"""ZENK without sight, as assistive technology meets it: the page read only
through Chromium's accessibility tree (the DevTools protocol's
Accessibility.getFullAXTree), never its canvas. A player who hears the
board's grid of named cells and the log of what happened plays levels 1 to
3 with the solver's solutions of the boards the grid names, and every
sentence is checked against what the rules model (tests/support/rulesModel/zenkplay.py)
says the press before it did; a small level of our own offers every other
outcome. axe-core checks the game page in the states a player meets (and
editor_keyboard_tests.py the editor, with these readers). Run by
web_play_tests.py, whose browser, site and cases these share.
"""

import collections
import json
import os
import re
import shutil
import tempfile
import time
import unittest

import level_tests
import webplay as wpt
import webgame
from webplay import pt, zp
from help_tests import TOWARDS, Push
from oracle import fewest_steps, first_pushes

__all__ = ["PlayedBySoundTest", "HeardOutcomeTest", "ToldStepTest",
           "HeardEndTest", "HeardHelpTest", "AxeTest",
           "ReadByPartsTest"]

NAMES = ("square", "disc", "gem", "triangle", "figure tile", "hole", "wall", "floor")
PLURALS = ("squares", "discs", "gems", "triangles", "figure tiles", "holes", "walls", "floors")
HOW_TO_CHOOSE = "Up and Down change it, Return confirms."
PAGE_WAIT = 20  # seconds for the page to answer a press


def level_names():
    """The levels' names, from the level designer's table."""
    path = os.path.join(webgame.HERE, "..", "..", "..", "tools", "solver", "levels.md")
    with open(path) as f:
        return {int(number): name for number, name in re.findall(r"^\| (\d+) \| ([^|]+?) \|", f.read(), re.M)}


# What a step must be followed by, by its outcome: {Kind} and {kinds} name
# the piece pushed, {offer} the kind on offer.
SENTENCES = {
    "walk": [],
    "wall": ["Wall."],
    "blocked": ["Blocked."],
    "slide": ["{Kind} slides."],
    "sink": ["{Kind} sinks into the hole."],
    "fill": ["{Kind} fills the hole."],
    "merge-wall": ["Two squares merge into a wall."],
    "merge-away": ["Two {kinds} merge and vanish."],
    "merge-choice": ["Two gems merge: choose a kind. On offer: {offer}. " + HOW_TO_CHOOSE],
    "collide": ["Collision: the level starts over."],
    "hole": ["Into a hole: the level starts over."],
}


def said(outcome, kind, offer):
    words = {"Kind": NAMES[kind].capitalize(), "kinds": PLURALS[kind], "offer": NAMES[offer]}
    return [sentence.format(**words) for sentence in SENTENCES[outcome]]


def pieces_said(board):
    count = sum(value in zp.PIECES for value in board.cells)
    return "%d piece%s." % (count, "" if count == 1 else "s")


def names_of(board, merged=None, offer=None):
    """The names the grid must give a board: the figure's cell is "you"; during a
    choice the merged cell is the kind on offer."""
    names = [NAMES[value] for value in board.cells]
    names[board.col + board.row * zp.COLUMNS] = "you"
    if merged:
        names[merged[0] + merged[1] * zp.COLUMNS] = NAMES[offer]
    return names


def board_from(names):
    """The board a player rebuilds from the grid's names; the figure stands on floor."""
    cells, figure = [], None
    for index, name in enumerate(names):
        if name == "you":
            figure = (index % zp.COLUMNS, index // zp.COLUMNS)
            cells.append(zp.FLOOR)
        else:
            cells.append(NAMES.index(name))
    return zp.Board(cells, *figure)


class Heard:
    """The page as a screen reader has it: Chromium's accessibility tree."""

    def __init__(self, nodes):
        self.nodes = {node["id"]: node for node in nodes}
        self.root = nodes[0]

    def children(self, node):
        """A node's children, through the ignored nodes between."""
        for child_id in node["children"]:
            child = self.nodes.get(child_id)
            if child is None:
                continue
            if child["ignored"]:
                yield from self.children(child)
            else:
                yield child

    def all(self, node=None):
        node = node or self.root
        for child in self.children(node):
            yield child
            yield from self.all(child)

    def find(self, role, name=None):
        return next((node for node in self.all() if node["role"] == role
                     and (name is None or node["name"] == name)), None)

    def text(self, node):
        return "".join(child["name"] for child in self.all(node) if child["role"] == "StaticText")

    def board(self):
        """The names of the cells of the grid labelled "Board", row by row, or
        None when there is no such grid."""
        grid = self.find("table", "Board") or self.find("grid", "Board")
        if grid is None:
            return None
        rows = [row for row in self.children(grid) if row["role"] == "row"]
        return [cell["name"] for row in rows for cell in self.children(row)
                if cell["role"] in ("cell", "gridcell")]

    def log(self):
        """The sentences of the log of what happened, oldest first."""
        log = self.find("log")
        return [self.text(line) for line in self.children(log)] if log else []

    def focused(self):
        return next((node for node in self.all() if node["focused"]), None)


class Listener:
    """A player who only hears the page: each press, then the grid and the
    log as the accessibility tree has them."""

    # The dead-end warning and its end, which come when the solver has
    # answered, in no set order with the sentences of the presses after.
    DEAD_END_SENTENCES = ("Dead end: this level can no longer be solved. R starts it over.",
                          "The level can be solved again.")

    def __init__(self, test, page, name, dead_ends_heard=True):
        """dead_ends_heard: False leaves the dead-end warning out of what is
        checked, on a level of the test's own that is one from the start."""
        self.dead_ends_heard = dead_ends_heard
        self.test = test
        self.game = webgame.WebGame(wpt.BROWSER, wpt.SITE.url + page, pt.CONFIG.data,
                                    pt.CONFIG.out, name)
        test.addCleanup(self.check_console)
        self.game.start()
        self.heard = 0  # sentences of the log heard so far
        self.offer = 0  # the kind the next choice starts from

    def check_console(self):
        problems = self.game.problems()
        self.test.assertFalse(problems, "the console reported:\n%s"
                              % "\n".join("%s: %s" % problem for problem in problems))

    def tree(self):
        return Heard(self.game.browser.request("axTree"))

    def new_sentences(self, tree):
        new = tree.log()[self.heard:]
        if self.dead_ends_heard:
            return new
        return [sentence for sentence in new if sentence not in self.DEAD_END_SENTENCES]

    def hear_start(self):
        """Waits for the first thing said, the level and its pieces."""
        self.hear_last(re.compile(r"(Level \d+: .*|The level from the link)\. \d+ pieces?\.$"), "the start")

    def hear_last(self, sentence, what):
        """Waits until the last sentence said starts with `sentence` (or
        matches it, a pattern), whatever came before it."""
        def heard(tree):
            log = tree.log()
            if not log:
                return False
            return sentence.match(log[-1]) if hasattr(sentence, "match") else log[-1].startswith(sentence)
        tree = hear_when(self.game.browser, heard,
                         lambda tree: "%s: expected at last %r, heard %r" % (what, sentence, tree.log()))
        self.heard = len(tree.log())
        return tree

    def hear(self, sentences, names=None, what="", any_order=False):
        """Waits until the log's new sentences are `sentences` (in any order,
        with `any_order`) and, given `names`, the grid names them; returns
        the tree."""
        order = sorted if any_order else list

        def heard(tree):
            return (order(self.new_sentences(tree)) == order(sentences)
                    and (names is None or tree.board() == names))

        def otherwise(tree):
            return "%s: expected to hear %r, heard %r%s\nkeys: %s" % (
                what, sentences, self.new_sentences(tree), grid_difference(tree, names),
                " ".join(key for _, key in self.game.keys[-10:]))
        tree = hear_when(self.game.browser, heard, otherwise)
        self.heard = len(tree.log())
        return tree

    def press(self, key):
        self.game.press(key)

    # How long the log must stay quiet to count as saying nothing more: as
    # long as the game takes to show this many frames, and at least a second.
    QUIET_FRAMES = 60
    QUIET_SECONDS = 1.0

    def hear_nothing_more(self, what):
        """Listens for a quiet spell; a sentence said in it fails the test."""
        frames = self.game.frames() + self.QUIET_FRAMES
        quiet_until = time.monotonic() + self.QUIET_SECONDS
        deadline = time.monotonic() + PAGE_WAIT
        while True:
            said = self.new_sentences(self.tree())
            self.test.assertEqual(said, [], "%s: nothing more was to be said" % what)
            if time.monotonic() > quiet_until and self.game.frames() >= frames:
                return
            self.test.assertLess(time.monotonic(), deadline, "%s: the game showed no %d frames"
                                 % (what, self.QUIET_FRAMES))
            time.sleep(0.05)


def hear_when(browser, heard, otherwise):
    """The accessibility tree once heard(tree) holds; when it does not within
    PAGE_WAIT seconds, the test fails with otherwise(tree)."""
    deadline = time.monotonic() + PAGE_WAIT
    while True:
        tree = Heard(browser.request("axTree"))
        if heard(tree):
            return tree
        if time.monotonic() > deadline:
            raise AssertionError(otherwise(tree))
        time.sleep(0.02)


def grid_difference(tree, names):
    def text(names):
        if not names:
            return "(no grid)"
        return "\n".join(" ".join("%-8s" % name[:8] for name in names[row * zp.COLUMNS:(row + 1) * zp.COLUMNS])
                         for row in range(len(names) // zp.COLUMNS))
    shown = tree.board()
    if names is None or shown == names:
        return ""
    return "\nthe grid:\n%s\nexpected:\n%s" % (text(shown), text(names))


class ChromiumCase(unittest.TestCase):
    def setUp(self):
        super().setUp()
        if wpt.CONFIG.browser != "chromium":
            self.skipTest("the accessibility tree is read through Chromium's DevTools protocol")


class SoundCase(ChromiumCase):
    def step(self, player, board, direction, choice=None):
        """One arrow press, and what the rules say it must be followed by."""
        player.press(zp.ARROW_KEYS[direction])
        return self.stepped(player, board, direction, choice)

    def stepped(self, player, board, direction, choice=None):
        """A step taken (by a press or by H) on the rules' board, and what it
        must be followed by."""
        dc, dr = zp.STEPS[direction]
        kind = board.get(board.col + dc, board.row + dr)
        outcome = board.step(direction, choice)
        return outcome, said(outcome, kind if kind in zp.PIECES else 0, player.offer)

    def scratch_folder(self):
        folder = tempfile.mkdtemp(prefix="zenk-a11y-")
        self.addCleanup(shutil.rmtree, folder, True)
        return folder


class PlayedBySoundTest(SoundCase):
    def test_levels_1_to_3_are_played_from_the_accessibility_tree_alone(self):
        names = level_names()
        player = Listener(self, "", "by-sound")
        level_said = "Level 1: %s. %s" % (names[1], pieces_said(zp.Board.level(pt.CONFIG.data, 1)))
        tree = player.hear([level_said], what="the start")
        self.assertEqual(tree.focused()["role"], "application", "the board has the keys")
        self.assertFalse(any(node["focusable"] for node in tree.all(tree.find("table", "Board"))),
                         "no cell of the grid takes the arrow keys from the game")
        for level in (1, 2, 3):
            # The board as the grid names it, and the level it must be.
            board = board_from(tree.board())
            self.assertEqual(board.key(), zp.Board.level(pt.CONFIG.data, level).key(),
                             "level %d's grid against its map file" % level)
            moves = level_tests.solution(board, self.scratch_folder())
            for number, (direction, choice) in enumerate(moves):
                outcome, sentences = self.step(player, board, direction, choice)
                what = "level %d, step %d %s (%s)" % (level, number + 1, direction, outcome)
                if board.solved():
                    following = zp.Board.level(pt.CONFIG.data, level + 1)
                    sentences += ["Level %d solved." % level, "Level %d: %s. %s"
                                  % (level + 1, names[level + 1], pieces_said(following))]
                    tree = player.hear(sentences, names_of(following), what)
                else:
                    tree = player.hear(sentences, names_of(board), what)
        player.hear_nothing_more("after level 3")


# A level of our own where every outcome of a step is a few steps away.
EVERY_OUTCOME = level_tests.drawn(
    "#.0.0.#.O...##",
    "#.1.1@.2.2..##",
    "#..1..3O3...##",
    "#..O.#..10...#")
OUTCOMES = ("walk", "wall", "hole", "slide", "sink", "fill", "blocked",
            "merge-wall", "merge-away", "merge-choice", "collide")


def link_page(board):
    return "index.html#" + level_tests.link_of(board)


class HeardOutcomeTest(SoundCase):
    def choose(self, player, board, merged, keys):
        """Turns the offer with `keys` (Up or Down), hearing each, then confirms it."""
        for key in keys:
            player.offer = (player.offer + (1 if key == "Up" else -1)) % 4
            player.press(key)
            player.hear(["On offer: %s. %s" % (NAMES[player.offer], HOW_TO_CHOOSE)],
                        names_of(board, merged, player.offer), "offer after %s" % key)
        player.press("Return")
        board.set(merged[0], merged[1], player.offer)
        player.hear(["Chosen: %s." % NAMES[player.offer]], names_of(board), "Return")

    def test_every_outcome_is_said_after_the_press_and_r_starts_over(self):
        start = EVERY_OUTCOME.copy()
        player = Listener(self, link_page(start), "outcomes", dead_ends_heard=False)
        player.hear(["The level from the link. " + pieces_said(start)], names_of(start), "the start")
        for wanted in OUTCOMES:
            board = start.copy()
            path = board.find({wanted})
            self.assertIsNotNone(path, wanted)
            for number, direction in enumerate(path):
                dc, dr = zp.STEPS[direction]
                merged = (board.col + 2 * dc, board.row + 2 * dr)
                outcome, sentences = self.step(player, board, direction)
                what = "towards %s, step %d %s (%s)" % (wanted, number + 1, direction, outcome)
                if outcome == "merge-choice":
                    player.hear(sentences, names_of(board, merged, player.offer), what)
                    self.choose(player, board, merged, ["Up", "Down", "Down"])
                else:
                    player.hear(sentences, names_of(board), what)
            if wanted not in zp.RESTART_OUTCOMES:
                player.press("r")
                board.restart()
                player.hear(["The level starts over."], names_of(board), "R after %s" % wanted)

    def test_undo_is_heard_as_such_and_the_grid_shows_the_board_before(self):
        start = EVERY_OUTCOME.copy()
        player = Listener(self, link_page(start), "undo", dead_ends_heard=False)
        player.hear(["The level from the link. " + pieces_said(start)], names_of(start), "the start")
        for wanted in ("slide", "merge-choice", "collide"):
            board = start.copy()
            path = board.find({wanted})
            for number, direction in enumerate(path):
                dc, dr = zp.STEPS[direction]
                merged = (board.col + 2 * dc, board.row + 2 * dr)
                before = board.copy()
                outcome, sentences = self.step(player, board, direction)
                what = "towards %s, step %d %s (%s)" % (wanted, number + 1, direction, outcome)
                player.hear(sentences, names_of(board, merged, player.offer)
                            if outcome == "merge-choice" else names_of(board), what)
            # No step, no choice and no restart is heard: only the undo,
            # with the board before the last step in the grid.
            player.press("z")
            player.hear(["Undone."], names_of(before), "Z after " + wanted)
            player.press("r")
            player.hear(["The level starts over."], names_of(start), "R after undoing " + wanted)

    def test_l_says_where_the_figure_stands_and_what_lies_each_way(self):
        player = Listener(self, "", "look")
        player.hear(["Level 1: %s. 4 pieces." % level_names()[1]], what="the start")
        for key, sentence in (
                ("l", "Column 6, row 4. Up: floor, wall. Down: 2 floors, wall."
                      " Left: floor, wall. Right: floor, wall."),
                ("Up", None),
                ("l", "Column 6, row 3. Up: wall. Down: 3 floors, wall."
                      " Left: floor, wall. Right: floor, disc, 2 floors, disc, wall.")):
            player.press(key)
            if sentence:
                player.hear([sentence], what="L")
        # L is the page's: the game took no step for it.
        self.assertEqual(board_from(player.tree().board()).key()[1:], (5, 2))


# What the game tells the page, as the hub says it to the page's parts,
# heard from the moment the hub is made.
HEAR_TOLD = """window.zenkTold = [];
Object.defineProperty(window, "ZenkHub", { configurable: true, set(hub) {
  Object.defineProperty(window, "ZenkHub", { value: hub, writable: true, configurable: true });
  ["level", "step", "offer", "chosen"].forEach(name =>
    hub.on(name, (...args) => window.zenkTold.push([name, ...args])));
} });"""


class ToldStepTest(unittest.TestCase):
    def told(self, play, since):
        """What the hub said of the game's telling since the `since`th event,
        a step's detail as [kind, col, row, way, stands, startsOver, offer]."""
        return [[event[0], event[1]] + ([[event[2][key] for key in
                                          ("kind", "col", "row", "way", "stands", "startsOver")]
                                         + [event[2].get("offer")]] if event[0] == "step" else event[2:])
                for event in play.game.evaluate("window.zenkTold")[since:]]

    def test_the_hub_says_each_step_as_the_game_tells_it(self):
        """Every outcome of a step, on the small level of our own: the hub's
        "step" names it as the rules model does, with the piece pushed, the
        cell stepped into, the way, whether the step stands or starts the
        level over, and for a merge by choice the kind on offer, then each
        offer and the kind chosen; R, a collision and a step into a hole
        load the level again. What the game told comes with the frame that
        shows it: the board shown after a press has been said of."""
        play = wpt.WebPlay(self, "told", link=EVERY_OUTCOME, script=HEAR_TOLD)
        self.assertEqual(self.told(play, 0), [["level", zp.LAST_LEVEL, False]])
        for wanted in OUTCOMES:
            for direction in play.board.find({wanted}):
                board, since = play.board, len(play.game.evaluate("window.zenkTold"))
                dc, dr = zp.STEPS[direction]
                near = board.get(board.col + dc, board.row + dr)
                step = [board.col + dc, board.row + dr, [dc, dr]]
                offer = play.offer
                outcome = play.step(direction, (offer + 1) % 4)
                pushed = near if near in zp.PIECES else None
                stands = outcome not in zp.RESTART_OUTCOMES + ("wall", "blocked")
                expected = [["step", outcome, [pushed] + step + [stands, outcome in zp.RESTART_OUTCOMES,
                                                               offer if outcome == "merge-choice" else None]]]
                if outcome == "merge-choice":
                    expected += [["offer", (offer + 1) % 4], ["chosen", (offer + 1) % 4]]
                if outcome in zp.RESTART_OUTCOMES:
                    expected.append(["level", zp.LAST_LEVEL, True])
                self.assertEqual(self.told(play, since), expected, "towards %s, %s" % (wanted, direction))
            if wanted not in zp.RESTART_OUTCOMES:
                since = len(play.game.evaluate("window.zenkTold"))
                play.restart()
                self.assertEqual([event[:2] + event[2][4:6] if event[0] == "step" else event
                                  for event in self.told(play, since)],
                                 [["step", "restart", False, True], ["level", zp.LAST_LEVEL, True]],
                                 "R after " + wanted)


class HeardEndTest(SoundCase):
    def ended(self, tree, description):
        """The focus goes to Play again, which says how the game ended."""
        focused = tree.focused()
        self.assertEqual((focused["role"], focused["name"], focused["description"]),
                         ("button", "Play again", description))

    def test_escape_is_said_and_play_again_tells_it(self):
        player = Listener(self, "", "escape")
        player.hear_start()
        player.press("Escape")
        self.ended(player.hear(["You left the game."], what="Escape"),
                   "You left the game. Thanks for playing!")

    def test_a_linked_level_solved_is_said_and_play_again_tells_it(self):
        board = level_tests.LEVELS["solvable without a choice"][0].copy()
        player = Listener(self, link_page(board), "solved")
        player.hear_start()
        for direction, _ in level_tests.solution(board, self.scratch_folder()):
            outcome, sentences = self.step(player, board, direction)
            if board.solved():
                tree = player.hear(sentences + ["Solved: the level from the link is done."],
                                   what="the last step")
            else:
                player.hear(sentences, names_of(board), "step %s (%s)" % (direction, outcome))
        self.ended(tree, "Solved")

    def test_undo_hint_and_the_dead_end_warning_are_said(self):
        # The hub's events from the page's Undo, Hint and dead-end warning.
        player = Listener(self, "", "helpers")
        player.hear_start()
        for event, args, sentences in (
                ("undo", [], ["Undone."]),
                ("hint", ["ArrowLeft"], ["Hint: Left."]),
                ("hint", ["Up"], ["Hint: Up."]),
                ("hint", [None], ["No hint here."]),
                ("dead-end", [False], []),
                ("dead-end", [True], ["Dead end: this level can no longer be solved. R starts it over."]),
                ("dead-end", [False], ["The level can be solved again."])):
            player.game.evaluate("ZenkHub.emit(%s)" % ", ".join(map(json.dumps, [event] + args)))
            player.game.evaluate("ZenkHub.emit('say', 'Marker.')")  # so that silence is heard too
            player.hear(sentences + ["Marker."], what="%s %s" % (event, args))


def way_to_a_dead_end(board):
    """The fewest steps from `board` to one that the oracle finds can no
    longer be cleared (steps that restart the level left out)."""
    ways = collections.deque([(board, [])])
    seen = {board.key()}
    while ways:
        here, way = ways.popleft()
        for direction in "UDLR":
            there = here.copy()
            if there.step(direction) in zp.RESTART_OUTCOMES + ("wall", "blocked"):
                continue
            if there.key() in seen:
                continue
            seen.add(there.key())
            if fewest_steps(there) is None:
                return way + [direction]
            ways.append((there, way + [direction]))
    return None


class HeardHelpTest(SoundCase):
    DEAD_END, CLEARABLE_AGAIN = Listener.DEAD_END_SENTENCES

    def test_a_dead_end_push_and_a_hint_are_heard_where_the_oracle_has_them(self):
        board = zp.Board.level(pt.CONFIG.data, 3)
        way = way_to_a_dead_end(board)
        self.assertIsNotNone(way, "level 3 has a dead end")
        player = Listener(self, link_page(board), "help-heard")
        player.hear(["The level from the link. " + pieces_said(board)], names_of(board), "the start")
        # Every board before the last can still be cleared: nothing is
        # warned of; the last push is warned of.
        for number, direction in enumerate(way):
            outcome, sentences = self.step(player, board, direction)
            last = number == len(way) - 1
            player.hear(sentences + ([self.DEAD_END] if last else []), names_of(board),
                        "step %d %s (%s) towards the dead end" % (number + 1, direction, outcome),
                        any_order=True)
        player.press("r")
        board.restart()
        player.hear(["The level starts over.", self.CLEARABLE_AGAIN], names_of(board), "R",
                    any_order=True)

        # H names the next push of a shortest way, as the oracle counts
        # them, in the words the rules model gives the push; pressed again
        # it tells the walk to it, and a third time it plays the walk and the
        # push, each step heard as the key it pressed and the push as what
        # the rules model says it did.
        steps = fewest_steps(board)
        named = self.hint_said(player, "Push the ", "H, once")
        match = re.match(r"Push the \w+ at column (\d+), row (\d+) (up|down|to the left|to the right): ",
                         named)
        self.assertTrue(match, named)
        cell = (int(match.group(1)) - 1, int(match.group(2)) - 1)
        direction = next(way for way, words in TOWARDS.items() if words == match.group(3))
        walk = first_pushes(board).get((cell, direction))
        self.assertIsNotNone(walk, "H named %r, which no shortest way starts with" % named)
        push = Push(board, [(way, None) for way in walk + [direction]])
        self.assertEqual(named, push.words())
        self.assertEqual(self.hint_said(player, ("Walk ", "From where you stand"), "H, twice"),
                         push.trail_words())
        before = player.game.evaluate("Module.undoSteps")
        player.press("h")
        player.game.wait_hint_played("H's steps played")
        played = player.game.evaluate("Module.undoSteps") - before
        self.assertEqual(played, len(walk) + 1, "H played more or less than the walk and the push")
        # The keys heard, played on the model's board: a walk as long as the
        # oracle's to the piece named, then its push, heard as the model has it.
        pushed = said(push.outcome, push.kind, player.offer)
        tree = hear_when(player.game.browser,
                         lambda tree: pushed[0] in player.new_sentences(tree),
                         lambda tree: "H: %r not heard, only %r" % (pushed[0], player.new_sentences(tree)))
        heard = player.new_sentences(tree)
        keys = [sentence[len("Hint: "):-1] for sentence in heard if sentence.startswith("Hint: ")]
        expected, outcomes = [], []
        for key in keys:
            way = next(way for way, arrow in zp.ARROW_KEYS.items() if arrow == key)
            near = (board.col + zp.STEPS[way][0], board.row + zp.STEPS[way][1])
            outcome, sentences = self.stepped(player, board, way)
            expected += ["Hint: %s." % key] + sentences
            outcomes.append((outcome, near, way))
        self.assertEqual(heard, expected)
        self.assertEqual([outcome for outcome, _, _ in outcomes[:-1]], ["walk"] * len(walk),
                         "H walked another way than a shortest one to the push it named")
        self.assertEqual(outcomes[-1:], [(push.outcome, cell, direction)],
                         "H played another push than the one it named")
        self.assertEqual(tree.board(), names_of(board))
        self.assertEqual(fewest_steps(board), steps - played, "H played off every shortest way")
        player.heard = len(tree.log())
        player.hear_nothing_more("after H")

    def hint_said(self, player, start, what):
        """Presses H and hears one sentence starting with `start` (a string
        or a tuple of them): the hint's words at that stage."""
        player.press("h")
        tree = hear_when(player.game.browser,
                         lambda tree: any(s.startswith(start) for s in player.new_sentences(tree)),
                         lambda tree: "%s: no hint heard, only %r" % (what, player.new_sentences(tree)))
        sentence = next(s for s in player.new_sentences(tree) if s.startswith(start))
        player.hear([sentence], what=what)
        return sentence


def read_line(board, cells):
    """A row or column of `board` read out: the cells in order, the figure's
    "you", runs of a kind counted ("3 floors")."""
    names = ["you" if cell == (board.col, board.row) else board.get(*cell) for cell in cells]
    runs = []
    for name in names:
        if runs and runs[-1][0] == name and name != "you":
            runs[-1][1] += 1
        else:
            runs.append([name, 1])
    return ", ".join(name if name == "you" else NAMES[name] if count == 1 else "%d %s" % (count, PLURALS[name])
                     for name, count in runs)


def counted(count, value):
    return "%d %s" % (count, NAMES[value] if count == 1 else PLURALS[value])


def read_by_parts(board):
    """What A, C and W say of `board`."""
    row = "Row %d: %s." % (board.row + 1, read_line(board, [(col, board.row) for col in range(zp.COLUMNS)]))
    column = "Column %d: %s." % (board.col + 1, read_line(board, [(board.col, row) for row in range(zp.ROWS)]))
    pieces = [counted(board.cells.count(kind), kind) for kind in zp.PIECES if board.cells.count(kind)]
    holes = board.cells.count(zp.HOLE)
    left = "Left: %s; %s." % (", ".join(pieces) or "no pieces", counted(holes, zp.HOLE) if holes else "no holes")
    return {"a": row, "c": column, "w": left}


class ReadByPartsTest(SoundCase):
    def test_a_c_and_w_read_the_row_the_column_and_what_is_left_on_levels_1_to_3(self):
        for level in (1, 2, 3):
            with self.subTest(level=level):
                board = zp.Board.level(pt.CONFIG.data, level)
                player = Listener(self, "" if level == 1 else link_page(board), "parts-%d" % level)
                player.hear_start()
                moves = level_tests.solution(board, self.scratch_folder())
                # At the start, and after each of the way's first pushes.
                for reading in range(3):
                    for key, sentence in read_by_parts(board).items():
                        player.press(key)
                        player.hear([sentence], names_of(board), "%s on level %d, reading %d" % (key, level, reading))
                    while moves:
                        direction, choice = moves.pop(0)
                        outcome, sentences = self.step(player, board, direction, choice)
                        player.hear(sentences, names_of(board), "level %d, %s (%s)" % (level, direction, outcome))
                        if outcome != "walk":
                            break
                # The keys are the page's: the game took no step for them.
                self.assertEqual(board_from(player.tree().board()).key(), board.key())


def check_axe(test, browser, state):
    """axe-core's checks on the page as it stands: no violation, and no
    check it could not decide."""
    path = os.path.join(wpt.CONFIG.node_modules, "axe-core", "axe.min.js")
    found = browser.request("axe", path=path)
    test.assertEqual(found["violations"], [], "%s: %s" % (state, json.dumps(found["violations"], indent=1)))
    test.assertEqual(found["incomplete"], [], "%s, undecided: %s" % (state, json.dumps(found["incomplete"], indent=1)))


class AxeTest(SoundCase):
    """axe-core, on the game page in each state a player meets."""

    def check(self, browser, state):
        check_axe(self, browser, state)

    def test_the_game_page_playing_and_at_its_end(self):
        player = Listener(self, "", "axe")
        player.hear_start()
        player.press("Up")
        player.press("l")
        player.hear_last("Column 6, row 3.", "L")
        self.check(player.game.browser, "playing")
        player.press("Escape")
        player.hear_last("You left the game.", "Escape")
        self.check(player.game.browser, "at the end")

    def test_a_level_link_in_a_kind_selection_and_solved(self):
        board = level_tests.LEVELS["solvable with a choice"][0].copy()
        player = Listener(self, link_page(board), "axe-link")
        player.hear_start()
        for direction, choice in level_tests.solution(board, self.scratch_folder()):
            outcome, _ = self.step(player, board, direction, choice)
            if outcome == "merge-choice":
                player.hear_last(said(outcome, 2, player.offer)[0], "the merge")
                self.check(player.game.browser, "in a kind selection")
                for _ in range((player.offer - choice) % 4):
                    player.press("Down")
                player.offer = choice
                player.press("Return")
                player.hear_last("Chosen: %s." % NAMES[choice], "the choice")
        player.hear_last("Solved: the level from the link is done.", "the end")
        self.check(player.game.browser, "a linked level solved")

    def test_the_hint_s_stages_redo_and_the_direction_buttons(self):
        player = Listener(self, "", "axe-help")
        player.hear_start()
        game = player.game
        for stage in ("1", "2"):
            player.press("h")
            game.wait_for("document.getElementById('hint').dataset.stage === %r" % stage, 30, "stage " + stage)
            self.check(game.browser, "Hint's stage " + stage)
        player.press("h")
        game.wait_for("document.getElementById('hint').dataset.stage === ''", 30, "Hint's push")
        player.press("z")
        player.hear_last("Undone.", "Z")
        player.press("y")
        player.hear_last("Redone.", "Y")
        game.browser.request("click", selector="#direction-switch")
        self.addCleanup(game.evaluate, "localStorage.removeItem('zenk-direction-buttons')")  # for the tests after
        game.wait_for("document.documentElement.classList.contains('direction-buttons')", 10, "the buttons")
        self.check(game.browser, "the direction buttons shown")
        for key, said in (("a", "Row "), ("c", "Column "), ("w", "Left: ")):
            game.evaluate("document.getElementById('canvas').focus()")
            player.press(key)
            player.hear_last(said, key)
        self.check(game.browser, "the board read by parts")

    def test_a_bad_link(self):
        bad = link_page(level_tests.LEVELS["not enclosed"][0])
        player = Listener(self, bad, "axe-bad-link")
        player.hear_start()
        self.check(player.game.browser, "a bad link")
