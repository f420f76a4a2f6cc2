"""The solver's word in the level editor, from its worker
(src/platform/web/solver): a long search shows its positions as it goes and
ends when the board changes, and a first solution comes, and is carried by
Share and Show solution, before the fewest steps are proved.
"""

import re

import webgame
from level_tests import (LEVELS, RUNNER, PageCase, carried_solution, desktop_verdict_alone,
                         link_of)
from webgame import zp

import play_tests as pt


# A board of a drawing session (zenk-solve --session 3, its fifth edit): a
# disc, two gems and two triangles in the open room, whose fewest steps take
# seconds to prove, a search long enough to show its progress.
ROOM = zp.Board([int(cell) for cell in
                 "66666666666666677777777777766777777777777667777771777776677773727777766277"
                 "777777777667777777777736677777777777766777777777777666666666666666"], 1, 1)

# The editor's open room of 12 x 8 with two discs, two triangles, two
# squares, a hole and two wall stubs: a solution comes long before the
# fewest steps are proved.
OPEN_ROOM = zp.Board([int(cell) for cell in
                      "66666666666666677777777777766777777777777667777776177776677777777777766717"
                      "777377777667775737777776670777777677766777777777707666666666666666"], 1, 1)

# An open room of fourteen pieces and five holes (zenk-solve --room 12 8 14
# 7) that the solver can't decide within its memory: the page searches it
# for many seconds before it can say anything, so a change always comes
# while that search is under way.
UNDECIDED_ROOM = zp.Board([int(cell) for cell in
                           "66666666666666670577770737766777775777777667772777777776675777707772766177"
                           "777777753667377777777706677737777757766777270777177666666666666666"], 8, 5)

# Records the verdict's words, its element's aria-busy attribute, and the
# links Share and Show solution give, from the next change on, until the
# verdict is done: the DOM at each change, which a test cannot read from
# the accessibility tree as it comes.
WATCH_VERDICT = r"""(() => {
  const verdict = document.getElementById("verdict");
  window.verdictSeen = [];
  new MutationObserver(() => window.verdictSeen.push(
    { text: verdict.textContent, busy: verdict.getAttribute("aria-busy"),
      state: verdict.dataset.state, share: document.getElementById("link").value,
      show: document.getElementById("show-solution").hidden ? null
        : document.getElementById("show-solution").getAttribute("href") })).observe(
    verdict, { attributes: true, childList: true, subtree: true, characterData: true });
  return true;
})()"""

FOUND = re.compile(r"^solvable: a solution in (\d+) steps; looking for fewer…( [\d,]+ positions)?$")
PROGRESS = re.compile(r"^(?:checking…|solvable: a solution in \d+ steps; looking for fewer…)"
                      r" ([\d,]+) positions$")


def verdict_heard(game, said, busy, what):
    """Waits until Chromium's accessibility tree, as a screen reader gets it,
    has a live region of role status whose text `said` (a pattern) matches,
    busy or not as `busy` says. Elsewhere, where the tests get no such tree,
    nothing is waited for."""
    if RUNNER.browser_kind != "chromium":
        return
    import a11y_tests

    def region(tree):
        return next((node for node in tree.all() if node["role"] == "status"
                     and said.match(tree.text(node))), None)
    a11y_tests.hear_when(game.browser, lambda tree: region(tree) and region(tree)["busy"] == busy,
                         lambda tree: "%s: no status %r %s busy; the statuses: %r" % (
                             what, said.pattern, "" if busy else "not", [
                                 (tree.text(node), node["busy"]) for node in tree.all()
                                 if node["role"] == "status"]))


class VerdictProgressTest(PageCase):
    def counts(self, seen):
        return [int(match.group(1).replace(",", "")) for match in
                (PROGRESS.match(entry["text"]) for entry in seen) if match]

    def test_a_long_search_shows_its_positions_as_it_goes_and_then_the_fewest_steps(self):
        expected = desktop_verdict_alone(ROOM, self.scratch)
        self.assertRegex(expected, r"^solvable in \d+ steps")
        game = self.editor()
        game.evaluate(WATCH_VERDICT)
        game.evaluate("location.hash = %r" % ("#" + link_of(ROOM)))
        # A screen reader waits for the verdict itself: the count of
        # positions comes in a busy region, the verdict in one no longer busy.
        verdict_heard(game, PROGRESS, True, "the count of positions")
        self.assertEqual(self.wait_verdict(game), expected)
        verdict_heard(game, re.compile(re.escape(expected) + "$"), False, "the verdict")
        seen = game.evaluate("window.verdictSeen")
        counts = self.counts(seen)
        self.assertTrue(counts, "no count of positions in %r" % [e["text"] for e in seen])
        self.assertEqual(counts, sorted(counts))
        # The element is marked aria-busy at every count, and not after.
        self.assertTrue(all(entry["busy"] == "true" for entry in seen
                            if PROGRESS.match(entry["text"])))
        self.assertIsNone(game.evaluate("document.getElementById('verdict')"
                                        ".getAttribute('aria-busy')"))

    def test_a_change_during_the_search_ends_it_and_judges_the_new_board(self):
        board, expected = LEVELS["solvable without a choice"]
        game = self.editor()
        game.evaluate(WATCH_VERDICT)
        game.evaluate("location.hash = %r" % ("#" + link_of(UNDECIDED_ROOM)))
        game.wait_for("/^checking… [\\d,]+ positions$/.test("
                      "document.getElementById('verdict').textContent)", 30,
                      "the room's search under way")
        game.evaluate("location.hash = %r" % ("#" + link_of(board)))
        self.assertEqual(self.wait_verdict(game), expected)
        game.wait_screen(board.screen(), "the new board", selector="#editor-board")
        # Nothing but the room's progress and the new board's words came:
        # no verdict on the room.
        texts = [entry["text"] for entry in game.evaluate("window.verdictSeen")]
        said = [text for text in texts if not re.match(r"^checking…( [\d,]+ positions)?$", text)]
        self.assertTrue(said and said[-1] == expected, texts)
        self.assertTrue(all(FOUND.match(text) or text == expected for text in said), texts)


class FirstSolutionTest(PageCase):
    def first_and_final(self):
        """The editor on the open room: what the verdict showed with the
        first solution (WATCH_VERDICT's records), the final verdict, the
        steps of the best solution it names, and the editor's page."""
        game = self.editor()
        game.evaluate(WATCH_VERDICT)
        game.evaluate("location.hash = %r" % ("#" + link_of(OPEN_ROOM)))
        final = self.wait_verdict(game)
        best = re.match(r"^solvable in (?:at most )?(\d+) steps(, choosing .*)?$", final)
        self.assertTrue(best, final)
        seen = game.evaluate("window.verdictSeen")
        found = [entry for entry in seen if FOUND.match(entry["text"])]
        self.assertTrue(found, "no solution before the fewest steps in %r"
                        % [entry["text"] for entry in seen])
        self.assertEqual(seen[-1]["text"], final)
        return found, final, int(best.group(1)), game

    def test_a_solution_is_shown_before_the_fewest_steps(self):
        found, final, fewest, game = self.first_and_final()
        self.assertEqual(final, desktop_verdict_alone(OPEN_ROOM, self.scratch))
        self.assertNotIn("at most", final)
        self.assertLessEqual(fewest, int(FOUND.match(found[0]["text"]).group(1)))
        # The element is marked aria-busy at every solution on the way, and
        # not once the verdict is final, which a screen reader hears, its
        # region no longer busy.
        self.assertTrue(all(entry["busy"] == "true" and entry["state"] == "found"
                            for entry in found))
        self.assertIsNone(game.evaluate("document.getElementById('verdict')"
                                        ".getAttribute('aria-busy')"))
        verdict_heard(game, re.compile(re.escape(final) + "$"), False, "the verdict")

    def test_share_and_show_solution_give_the_first_solution_at_once(self):
        found, final, best, editor = self.first_and_final()
        # Each solution heard after the first is shorter, and Share and Show
        # solution carry the shortest heard so far.
        heard = [int(FOUND.match(entry["text"]).group(1)) for entry in found]
        self.assertEqual(heard, sorted(heard, reverse=True))
        self.assertEqual(carried_solution(self, found[-1]["share"], OPEN_ROOM), heard[-1])
        found = found[0]
        steps = int(FOUND.match(found["text"]).group(1))
        # While the search goes on, Share's link and Show solution's carry it.
        self.assertEqual(carried_solution(self, found["share"], OPEN_ROOM), steps)
        self.assertEqual(carried_solution(self, found["show"], OPEN_ROOM), steps)
        # Once done, the verdict's solution.
        editor.browser.request("click", selector="#share")
        shared = editor.evaluate("document.getElementById('link').value")
        self.assertEqual(carried_solution(self, shared, OPEN_ROOM), best)
        self.assertTrue(shared.startswith(RUNNER.site.url + "editor.html#"), shared)
        self.check_console(editor)

        # Show solution as it was on the way: the game page plays that
        # solution to the end.
        game = webgame.WebGame(RUNNER.browser, RUNNER.site.url + found["show"], pt.CONFIG.data,
                               pt.CONFIG.out, "show-first-solution")
        self.addCleanup(self.check_console, game)
        game.start()
        game.wait_for("document.getElementById('status').textContent === 'The solution, %d steps:"
                      " any key or a tap stops it.'" % steps, 30, "the first solution played")
        self.assertEqual(game.wait_exit(steps / 4 + 30), 1)
        self.assertEqual(game.evaluate("document.getElementById('ended-text').textContent"),
                         "Solved")
