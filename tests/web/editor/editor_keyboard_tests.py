"""The level editor drawn by keyboard alone, heard through Chromium's
accessibility tree (a11y_tests.py reads it), with axe-core on the editor.
"""

import level_tests
from a11y_tests import ChromiumCase, check_axe, grid_difference, hear_when, names_of
from webplay import zp


def new_level():
    """The editor's new level: floor walled in, the start in the top left corner."""
    cells = [zp.WALL if col in (0, zp.COLUMNS - 1) or row in (0, zp.ROWS - 1) else zp.FLOOR
             for row in range(zp.ROWS) for col in range(zp.COLUMNS)]
    return zp.Board(cells, 1, 1)


class EditorByKeyboardTest(ChromiumCase, level_tests.PageCase):
    def keys(self, game, *keys):
        for key in keys:
            modifier, _, key = key.rpartition("+")
            if modifier:
                game.browser.request("keyDown", key=modifier)
            game.browser.request("keyDown", key=key)
            game.browser.request("keyUp", key=key)
            if modifier:
                game.browser.request("keyUp", key=modifier)

    def heard_focus(self, game, role, name, what):
        def heard(tree):
            focused = tree.focused()
            return focused and (focused["role"], focused["name"]) == (role, name)
        return hear_when(game.browser, heard, lambda tree: "%s: the focus is on %r" % (
            what, tree.focused() and (tree.focused()["role"], tree.focused()["name"])))

    def heard_level(self, game, board, what):
        """The grid names `board`, and the verdict heard is zenk-solve's on it."""
        verdict = level_tests.desktop_verdict(board, self.scratch)
        def heard(tree):
            status = tree.find("status")
            return tree.board() == names_of(board) and status and tree.text(status) == verdict
        hear_when(game.browser, heard, lambda tree: "%s: heard the verdict %r, not %r%s" % (
            what, tree.text(tree.find("status")), verdict, grid_difference(tree, names_of(board))))
        game.wait_screen(board.screen(), what, selector="#editor-board")  # the canvas shows no cursor

    def test_a_level_is_drawn_by_keyboard_alone_and_its_verdict_heard(self):
        game = self.editor()
        board = new_level()
        self.heard_level(game, board, "the new level")
        # Tab reaches the palette, whose arrow keys choose the tile.
        self.keys(game, "Tab", "Tab")
        self.heard_focus(game, "radio", "wall", "the palette")
        self.keys(game, *["ArrowLeft"] * 4)
        self.heard_focus(game, "radio", "1 disc", "four tiles left of the wall")
        # Then the board, where the cursor starts on the start.
        self.keys(game, "Tab")
        self.heard_focus(game, "gridcell", "you", "the board")
        for keys, cell in ((("ArrowRight", "ArrowRight", "Enter"), (3, 1)),
                           (("ArrowRight", "ArrowRight", "Space"), (5, 1)),
                           (("ArrowDown", "Home", "Enter"), (0, 2))):
            self.keys(game, *keys)
            board.set(cell[0], cell[1], 1)
        self.heard_level(game, board, "two discs, and one on the edge")
        self.heard_focus(game, "gridcell", "disc", "the cursor after drawing")

        # Back to the palette for a wall, to mend the edge.
        self.keys(game, "Shift+Tab", *["ArrowRight"] * 4)
        self.heard_focus(game, "radio", "wall", "the palette again")
        self.keys(game, "Tab", "Enter")
        board.set(0, 2, zp.WALL)
        self.heard_level(game, board, "the edge walled again")
        # And the start, moved by the cursor.
        self.keys(game, "End", "ArrowLeft", "ArrowLeft")
        self.heard_focus(game, "gridcell", "floor", "the cursor at 11,2")
        self.keys(game, "Shift+Tab", "ArrowRight", "ArrowRight", "Tab", "Space")
        board.col, board.row = 11, 2
        self.heard_level(game, board, "the start moved")
        self.heard_focus(game, "gridcell", "you", "the new start")

    def test_the_editor_has_no_axe_violations_drawn_by_keyboard(self):
        game = self.editor()
        check_axe(self, game.browser, "the editor")
        self.keys(game, "Tab", "Tab", "ArrowRight", "Tab", "ArrowRight", "Enter")
        self.heard_focus(game, "gridcell", "floor", "the cursor")
        check_axe(self, game.browser, "the editor, drawing on its board")
