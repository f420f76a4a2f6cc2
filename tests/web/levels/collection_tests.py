"""Levels as text in the page: the table of bad texts each refused with its
line, column and words; a level copied as text and read back; a collection
pasted and one of its levels picked; My levels kept in the browser, after a
reload and offline, exported and imported again; a collection played through
to its end from a link, a damaged link named; and a new link pasted into an
open tab. Run by web_play_tests.py, which sets RUNNER (level_tests.RUNNER).
"""

import base64
import os
import time
import zlib

import level_tests
import webgame
from level_tests import PageCase, drawn, solution, solver
from oracle import fewest_steps
from webgame import zp

import play_tests as pt

HERE = os.path.dirname(os.path.abspath(__file__))
BAD_TEXTS = os.path.normpath(os.path.join(HERE, "..", "..", "solver", "badLevelTexts"))

# The test's own writer of the text format, for whole 14 x 10 boards: the
# page must read what it writes as these boards.
LEGEND = {zp.WALL: "#", zp.FLOOR: ".", zp.HOLE: "_", 0: "S", 1: "D", 2: "G", 3: "T",
          zp.PLAYER_TILE: "F"}


def level_text(board, title=""):
    rows = []
    for row in range(zp.ROWS):
        rows.append("".join("@" if (col, row) == (board.col, board.row) else
                            LEGEND[board.get(col, row)] for col in range(zp.COLUMNS)))
    return ("Title: %s\n" % title if title else "") + "\n".join(rows) + "\n"


def collection_link(text):
    """index.html's hash for a collection: its text, raw deflate, base64url."""
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = packer.compress(text.encode()) + packer.flush()
    return "levels=" + base64.urlsafe_b64encode(packed).decode().rstrip("=")


# Three small levels, played in order.
THREE = [
    ("Two discs", drawn("###@.1.1..####")),
    ("A gem to choose", drawn("###@.2.23..###")),
    ("Fill the hole", drawn("###@.1.O..####")),
]
THREE_TEXT = "Collection: Three for the road\n\n" + "\n".join(
    level_text(board, title) for title, board in THREE)

# A room of 12 x 8 with eight pieces, two of them gems, and a hole: the
# solver takes many seconds to prove its fewest steps (zenk-solve --verdict:
# "solvable in 39 steps").
BIG_ROOM = drawn("#............#",
                 "#..1....3....#",
                 "#....2....1..#",
                 "#.@.....O....#",
                 "#...3....2...#",
                 "#..1.....3...#",
                 "#............#",
                 "#............#", top=1)

# Every request the page posts to a worker that asks something of it (the
# solver's, solver-worker.js), noted from the page's start: what it asks and
# of which board.
NOTE_ASKED = """window.zenkAsked = [];
(() => {
  const post = Worker.prototype.postMessage;
  Worker.prototype.postMessage = function (message) {
    if (message && message.ask) window.zenkAsked.push({ask: message.ask, cells: message.cells});
    return post.apply(this, arguments);
  };
})();"""


def bad_texts():
    with open(os.path.join(BAD_TEXTS, "errors.tsv")) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, row, column, words = line.rstrip("\n").split("\t")
                yield name, int(row), int(column), words


def note(game, selector="#text-note"):
    return game.evaluate("document.querySelector(%r).textContent" % selector)


class LevelTextTest(PageCase):
    def test_each_bad_text_is_refused_with_its_line_column_and_words(self):
        game = self.editor(drawn("###@.1.1..####"))
        before = game.screen("#editor-board")
        cases = list(bad_texts())
        self.assertGreaterEqual(len(cases), 8)
        for name, row, column, words in cases:
            with self.subTest(name):
                game.evaluate("document.getElementById('text-note').textContent = ''")
                game.browser.request("upload", selector="#collection-file",
                                     path=os.path.join(BAD_TEXTS, name))
                game.wait_for("document.getElementById('text-note').textContent !== ''", 20,
                              "the note on " + name)
                said = note(game)
                self.assertIn("%s cannot be read: line %d, column %d: expected " % (name, row, column), said)
                self.assertIn(words, said)
                # Nothing of it is loaded.
                self.assertEqual(game.screen("#editor-board"), before)

    def test_a_level_copied_as_text_reads_back_the_same(self):
        board = THREE[1][1]
        game = self.editor(board)
        game.evaluate("document.getElementById('text-title').value = 'Copied'")
        game.browser.request("click", selector="#text-copy")
        game.wait_for("document.getElementById('text-area').value !== ''", 20, "the text")
        text = game.evaluate("document.getElementById('text-area').value")
        self.assertIn("Title: Copied\n", text)
        self.assertIn("@.G.GT", text)
        check_axe(self, game.browser, "the editor with a level as text")
        # zenk-solve reads the same text as the same level.
        path = os.path.join(self.scratch, "copied.txt")
        with open(path, "w") as f:
            f.write(text)
        checked = solver("--check", path)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)

        game.browser.request("click", selector="#clear")
        game.evaluate("document.getElementById('text-title').value = ''")
        game.wait_screen(self.new_level_screen(game), "a new level", selector="#editor-board")
        game.browser.request("click", selector="#text-read")
        game.wait_screen(board.screen(), "the level read back", selector="#editor-board")
        self.assertEqual(self.wait_verdict(game), level_tests.LEVELS["solvable with a choice"][1])
        self.assertEqual(game.evaluate("document.getElementById('text-title').value"), "Copied")

    def new_level_screen(self, game):
        return game.evaluate("(() => { const l = ZenkEditor.level(); const c = l.cells.split('')"
                             ".map(Number); c[l.col + l.row * 14] = 4; return c; })()")

    def test_a_pasted_collection_offers_its_levels_to_pick(self):
        game = self.editor()
        with open(os.path.join(pt.CONFIG.data, "levels", "zenk.txt")) as f:
            game.evaluate("document.getElementById('text-area').value = %r" % f.read())
        game.browser.request("click", selector="#text-read")
        game.wait_for("!document.getElementById('collection-pick').hidden", 20, "the levels to pick")
        self.assertEqual(game.evaluate("document.getElementById('collection-pick').options.length"), 15)
        game.wait_screen(zp.Board.level(pt.CONFIG.data, 1).screen(), "level 1", selector="#editor-board")
        game.evaluate("(() => { const pick = document.getElementById('collection-pick');"
                      " pick.value = '4'; pick.dispatchEvent(new Event('change')); })()")
        game.wait_screen(zp.Board.level(pt.CONFIG.data, 5).screen(), "level 5", selector="#editor-board")
        game.wait_for("document.getElementById('verdict').textContent.startsWith('solvable')", 30,
                      "the verdict on level 5")
        self.assertEqual(self.wait_verdict(game), "solvable in 32 steps, choosing the triangle")
        # axe-core leaves undecided the contrast of text that runs on past
        # its box, as fifteen levels do in the text area; the area's colours
        # are judged with a level in it (test_a_level_copied_as_text_reads_back_the_same).
        game.evaluate("document.getElementById('text-area').value = ''")
        check_axe(self, game.browser, "the editor with a collection to pick from")


class MyLevelsTest(PageCase):
    def page(self, name, path):
        game = webgame.WebGame(RUNNER().browser, RUNNER().site.url + path, pt.CONFIG.data,
                               pt.CONFIG.out, name)
        self.addCleanup(self.check_console, game)
        game.browser.request("open", url=game.url, width=1000, height=1100)
        return game

    def titles(self, game):
        return game.evaluate("[...document.querySelectorAll('#my-levels .my-level-title')]"
                             ".map(input => input.value)")

    def verdicts(self, game):
        return game.evaluate("[...document.querySelectorAll('#my-levels .my-level-verdict')]"
                             ".map(span => span.textContent)")

    def listed(self, game):
        """The titles My levels shows once it has read the browser's storage."""
        game.wait_for("document.querySelector('#my-levels li') !== null || "
                      "document.getElementById('my-levels-status').textContent !== ''", 20,
                      "My levels listed")
        return self.titles(game)

    def wait_titles(self, game, titles, what):
        deadline = time.monotonic() + 20
        while self.titles(game) != titles:
            self.assertLess(time.monotonic(), deadline, "%s: My levels shows %r, not %r"
                            % (what, self.titles(game), titles))
            time.sleep(0.05)

    def test_my_levels_are_kept_and_reordered(self):
        board, verdict = level_tests.LEVELS["solvable without a choice"]
        game = self.editor(board)
        game.evaluate("document.getElementById('text-title').value = 'Mine'")
        game.browser.request("click", selector="#my-save")
        game.wait_for("document.getElementById('text-note').textContent.includes('Saved to My levels')",
                      20, "the level saved")

        levels = self.page("my-levels", "levels.html")
        self.wait_titles(levels, ["Mine"], "one saved")
        self.assertEqual(self.verdicts(levels), [verdict])

        # Import three, rename one, move it, delete one.
        three = os.path.join(self.scratch, "three.txt")
        with open(three, "w") as f:
            f.write(THREE_TEXT)
        levels.browser.request("upload", selector="#import-file", path=three)
        self.wait_titles(levels, ["Mine"] + [title for title, _ in THREE], "three imported")
        self.assertEqual(self.verdicts(levels)[1:], ["not yet checked"] * 3)
        check_axe(self, levels.browser, "My levels")
        levels.evaluate("(() => { const title = document.querySelectorAll('.my-level-title')[3];"
                        " title.value = 'Hole filled'; title.dispatchEvent(new Event('change')); })()")
        self.wait_titles(levels, ["Mine", "Two discs", "A gem to choose", "Hole filled"], "renamed")
        click_now(levels, "#my-levels li:nth-child(4) button:nth-of-type(1)")
        self.wait_titles(levels, ["Mine", "Two discs", "Hole filled", "A gem to choose"], "moved up")
        click_now(levels, "#my-levels li:nth-child(2) button:nth-of-type(3)")
        kept = ["Mine", "Hole filled", "A gem to choose"]
        self.wait_titles(levels, kept, "deleted")

        # Still there after a reload.
        levels.browser.request("reload")
        self.wait_titles(levels, kept, "after a reload")

    def test_my_levels_open_with_no_network(self):
        # WebKitGTK's WebDriver cannot take the network away, so this one is
        # left out of its core. The game page once, so that the offline copy
        # takes charge.
        first = self.page("my-levels-game", "index.html")
        first.wait_for("navigator.serviceWorker.controller !== null", 60, "the offline copy")
        levels = self.page("my-levels-offline", "levels.html")
        self.assertEqual(self.listed(levels), [], "My levels at a test's start")
        three = os.path.join(self.scratch, "three.txt")
        with open(three, "w") as f:
            f.write(THREE_TEXT)
        levels.browser.request("upload", selector="#import-file", path=three)
        self.wait_titles(levels, [title for title, _ in THREE], "three imported")
        kept = self.titles(levels), self.verdicts(levels)
        levels.browser.request("offline", offline=True)
        try:
            levels.browser.request("reload")
            self.wait_titles(levels, kept[0], "offline")
            self.assertEqual(self.verdicts(levels), kept[1])
        finally:
            levels.browser.request("offline", offline=False)

    def test_my_levels_export_as_a_collection_that_checks_and_imports_again(self):
        # Downloads are let through by Chromium's DevTools protocol alone, so
        # this one is left out of the other engines' core.
        if RUNNER().browser_kind != "chromium":
            self.skipTest("downloads are let through by Chromium's DevTools protocol alone")
        levels = self.page("my-levels-export", "levels.html")
        self.assertEqual(self.listed(levels), [], "My levels at a test's start")
        three = os.path.join(self.scratch, "three.txt")
        with open(three, "w") as f:
            f.write(THREE_TEXT)
        kept = [title for title, _ in THREE]
        levels.browser.request("upload", selector="#import-file", path=three)
        self.wait_titles(levels, kept, "three imported")

        downloads = os.path.join(self.scratch, "downloads")
        os.mkdir(downloads)
        levels.browser.request("downloadTo", path=downloads)
        levels.browser.request("click", selector="#export-all")
        exported = os.path.join(downloads, "my-levels.txt")
        deadline = time.monotonic() + 20
        while not os.path.exists(exported):
            self.assertLess(time.monotonic(), deadline, "nothing exported to %s" % downloads)
            time.sleep(0.05)
        checked = solver("--check", exported)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        self.assertIn("Collection: My levels", checked.stdout)
        self.assertEqual(len([line for line in checked.stdout.splitlines()
                              if line[:5].strip().isdigit()]), len(kept))
        levels.browser.request("upload", selector="#import-file", path=exported)
        self.wait_titles(levels, kept + kept, "imported again")


class CollectionLinkTest(PageCase):
    def test_a_collection_link_plays_its_levels_in_order_to_the_end(self):
        play = play_collection(self, THREE_TEXT, [board for _, board in THREE])
        game = play.game
        for number, (title, board) in enumerate(THREE, 1):
            game.wait_for("document.getElementById('playing').textContent === %r"
                          % ("Level %d of 3: %s" % (number, title)), 20, "level %d's name" % number)
            name = "Level %d of 3: %s." % (number, title)
            wait_said(game, lambda said: any(line.startswith(name) for line in said), "level %d's name" % number)
            if number == 1:
                check_axe(self, game.browser, "the game page playing a collection")
            if number == 2:
                # Hint and Undo, as on the fifteen: the next push named, its
                # walk shown, both played, and every step of them taken back.
                for stage in ("1", "2"):
                    game.press("h")
                    game.wait_for("document.getElementById('hint').dataset.stage === %r" % stage, 30,
                                  "the hint's stage %r" % stage)
                game.press("h")
                game.wait_hint_played("the hint's steps played")
                wait_said(game, lambda said: any(line.startswith("Hint: ") for line in said), "the hint's steps")
                steps = game.evaluate("Module.undoSteps")
                self.assertGreater(steps, 0, "the hint played no step")
                for _ in range(steps):
                    game.press("z")
                game.wait_for("Module.undoSteps === 0", 30, "the undos")
                wait_said(game, lambda said: said[-1:] == ["Undone."], "the undos")
                play.expect("after Hint and Undo")
            play.follow(solution(board, self.scratch))
        self.assertTrue(play.ended)
        self.assertEqual(game.wait_exit(), 1)
        ended = "The collection is done: Three for the road, all 3 levels solved. Well done!"
        self.assertEqual(game.evaluate("document.getElementById('ended-text').textContent"), ended)
        wait_said(game, lambda said: said[-1:] == [ended], "the end")
        check_axe(self, game.browser, "the game page at a collection's end")

    def test_the_first_level_plays_at_once_however_hard_the_next_one_is(self):
        easy = THREE[0][1]
        text = "Collection: One easy, one hard\n\n%s\n%s" % (level_text(easy, "Two discs"),
                                                             level_text(BIG_ROOM, "The big room"))
        play = play_collection(self, text, [easy, BIG_ROOM], script=NOTE_ASKED)
        game = play.game
        game.wait_for("document.getElementById('playing').textContent === 'Level 1 of 2: Two discs'",
                      20, "the first level's name")
        play.step("R")
        # The first level's fewest steps come while it is played, as for a
        # single level; by then the second was only checked to be walled in.
        game.wait_for("document.getElementById('step-count').textContent.includes('Fewest: %d')"
                      % fewest_steps(easy), 30, "the first level's fewest steps")
        big = "".join(map(str, BIG_ROOM.cells))
        self.assertEqual(game.evaluate("window.zenkAsked.filter(a => a.cells === %r).map(a => a.ask)" % big),
                         ["walledIn"], "what the solver was asked of the second level before it was reached")

    def test_a_damaged_link_is_named_and_the_fifteen_levels_play(self):
        good = collection_link(THREE_TEXT)
        bad = {
            "levels=" + good[len("levels="):-6]: "the link is damaged",
            "levels=not*base64": "the link is damaged",
            collection_link("Title: Broken\n#@x#\n"): "line 2, column 3: expected a cell",
        }
        for link, reason in bad.items():
            with self.subTest(reason):
                game = webgame.WebGame(RUNNER().browser, RUNNER().site.url + "index.html#" + link,
                                       pt.CONFIG.data, pt.CONFIG.out, "bad-collection-link")
                game.start()
                message = game.evaluate("document.getElementById('link-message').textContent")
                self.assertIn("These levels cannot be played", message)
                self.assertIn(reason, message)
                game.wait_screen(zp.Board.level(pt.CONFIG.data, 1).screen(), "level 1")
                self.check_console(game)

    def test_a_file_opened_on_the_game_page_plays_from_its_link(self):
        play = RUNNER().play(self, "open-levels")
        game = play.game
        path = os.path.join(self.scratch, "three.txt")
        with open(path, "w") as f:
            f.write(THREE_TEXT)
        game.browser.request("upload", selector="#open-levels-file", path=path)
        game.wait_for("location.hash.startsWith('#levels=') && window.Module && Module.linkedLevels"
                      " && Module.framesShown >= 1", 30, "the file's levels")
        game.wait_screen(THREE[0][1].screen(), "the file's first level")
        self.assertEqual(game.evaluate("document.getElementById('playing').textContent"),
                         "Level 1 of 3: Two discs")

    def test_a_long_collection_plays_fifteen_at_a_time(self):
        with open(os.path.join(pt.CONFIG.data, "levels", "zenk.txt")) as f:
            text = f.read() + "\n" + "\n".join(level_text(board, title) for title, board in THREE)
        game = webgame.WebGame(RUNNER().browser, RUNNER().site.url + "index.html#" + collection_link(text),
                               pt.CONFIG.data, pt.CONFIG.out, "long-collection")
        game.start()
        self.assertEqual(game.evaluate("document.getElementById('playing').textContent"),
                         "Level 1 of 18")
        game.wait_screen(zp.Board.level(pt.CONFIG.data, 1).screen(), "the first of eighteen")
        self.assertIn("Loading map maps/map_01.dat", game.output())
        game.evaluate("location.hash += '&from=16'")
        game.wait_for("window.Module && Module.linkedLevels && Module.linkedLevels.length === 3"
                      " && Module.framesShown >= 1", 30, "the last three")
        game.wait_screen(THREE[0][1].screen(), "the sixteenth level")
        self.assertEqual(game.evaluate("document.getElementById('playing').textContent"),
                         "Level 16 of 18: Two discs")
        self.check_console(game)

    def test_a_link_pasted_into_the_open_tab_loads_its_level_or_collection(self):
        first, second = drawn("###@.1.1..####"), drawn("###@.2.23..###")
        play = RUNNER().play(self, "hash-change", link=first)
        game = play.game
        game.evaluate("location.hash = %r" % ("#" + level_tests.link_of(second)))
        game.wait_for("window.Module && Module.linkedLevel && Module.linkedLevel.cells === %r"
                      " && Module.framesShown >= 1" % "".join(map(str, second.cells)), 30,
                      "the second level")
        game.wait_screen(second.screen(), "the level of the new link")
        game.evaluate("location.hash = %r" % ("#" + collection_link(THREE_TEXT)))
        game.wait_for("window.Module && Module.linkedLevels && Module.framesShown >= 1", 30,
                      "the collection")
        game.wait_screen(THREE[0][1].screen(), "the collection's first level")




def click_now(game, selector):
    """A click on what `selector` finds at the moment of the click: My levels
    draws its list anew after each change it stores, so an element found a
    moment before may be gone."""
    game.wait_for("document.querySelector(%r)" % selector, 20, selector)
    game.evaluate("document.querySelector(%r).click()" % selector)


def said_log(game):
    """The sentences of the log of what happened, oldest first: as
    Chromium's accessibility tree gives them to a screen reader; in the other
    engines, which give the tests no such tree, as the page's log element
    (#announcements) holds them in the DOM."""
    if RUNNER().browser_kind == "chromium":
        import a11y_tests
        return a11y_tests.Heard(game.browser.request("axTree")).log()
    return game.evaluate("[...document.querySelectorAll('#announcements p')].map(p => p.textContent)")


def wait_said(game, said, what, timeout=20):
    """Waits until said(the log's sentences) holds."""
    deadline = time.monotonic() + timeout
    while not said(said_log(game)):
        if time.monotonic() > deadline:
            raise AssertionError("%s: not said; the log says %r" % (what, said_log(game)))
        time.sleep(0.05)


def check_axe(test, browser, state):
    """axe-core where it runs, through Chromium's DevTools protocol."""
    import a11y_tests
    if RUNNER().browser_kind == "chromium":
        a11y_tests.check_axe(test, browser, state)


def RUNNER():
    return level_tests.RUNNER


def play_collection(test, text, boards, **options):
    """A WebPlay on index.html#levels=...: its boards in the last levels'
    places, the game going from one to the next."""
    import webplay as wpt

    class CollectionPlay(wpt.WebPlay):
        def level_board(self):
            return boards[self.level - (zp.LAST_LEVEL - len(boards) + 1)].copy()

    link = collection_link(text)
    opened = lambda browser, url, *rest: webgame.WebGame(browser, RUNNER().site.url + "index.html#" + link,
                                                        *rest)
    play = CollectionPlay(test, test.id().rsplit(".", 1)[-1], link=boards[0], game_class=opened, **options)
    play.level = zp.LAST_LEVEL - len(boards) + 1
    return play
