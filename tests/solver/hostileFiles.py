"""zenk-solve on files made to harm: whatever bytes a map file or a level
text holds, none reaches the terminal as it stands (a control character, a
mark that reorders text, a byte that is not UTF-8 shows as \\xNN; printable
UTF-8 is kept), the exit status is the usual one, and a file that claims or
holds more than the game takes is refused without being read into memory.

Usage: hostileFiles.py ZENK_SOLVE
"""
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

# What may reach the terminal: the line end, and UTF-8 characters that are
# neither control characters (C0, DEL, C1) nor the marks that reorder text.
STEERING = re.compile("[\x00-\x09\x0b-\x1f\x7f-\x9f\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]")


def run(*arguments):
    """Exit status, standard output and error (bytes), and peak memory in KB,
    which /usr/bin/time writes to a file of its own."""
    with tempfile.NamedTemporaryFile("r") as peak:
        done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak.name, SOLVER, *arguments],
                              capture_output=True, timeout=60)
        return done.returncode, done.stdout, done.stderr, int(peak.read().split()[-1])


class Hostile(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def file(self, name, content):
        path = pathlib.Path(self.folder.name) / name
        path.write_bytes(content)
        return str(path)

    def assertSafe(self, output):
        try:
            text = output.decode("utf-8")
        except UnicodeDecodeError as error:
            self.fail(f"not UTF-8: {error}: {output!r}")
        self.assertIsNone(STEERING.search(text), text)

    def refuse(self, *arguments):
        status, out, err, _ = run(*arguments)
        self.assertEqual(status, 2, err)
        self.assertSafe(out)
        self.assertSafe(err)
        return err.decode("utf-8")


class MapFiles(Hostile):
    def test_an_escape_sequence_is_shown_not_sent(self):
        path = self.file("esc.dat", b"3 3\n6 6 \x1b[31mX 6\n")
        self.assertIn(r"should be: '\x1B[31mX'", self.refuse(path, "1", "1"))

    def test_bytes_that_are_not_utf8_are_shown_each(self):
        path = self.file("bytes.dat", b"2 1 6 \xff\xc0\xaf\xed\xa0\x80\xe2\x82\n")
        self.assertIn(r"'\xFF\xC0\xAF\xED\xA0\x80\xE2\x82'", self.refuse(path, "1", "1"))

    def test_c1_controls_and_reordering_marks_are_shown_printable_utf8_kept(self):
        path = self.file("marks.dat", "2 1 6 é\u009b\u202e€\n".encode())
        self.assertIn(r"'é\xC2\x9B\xE2\x80\xAE€'", self.refuse(path, "1", "1"))

    def test_the_check_table_shows_a_bad_map_safely(self):
        folder = pathlib.Path(self.folder.name) / "maps"
        folder.mkdir()
        (folder / "map_01.dat").write_bytes(b"14 10\n\x1b]0;owned\x07\n")
        status, out, err, _ = run("--check", str(folder))
        self.assertEqual(status, 1, err)
        self.assertSafe(out)
        self.assertIn(r"'\x1B]0;owned\x07'", out.decode())

    def test_the_verdict_and_moves_refuse_the_same_way(self):
        path = self.file("esc.dat", b"3 3\n6 6 \x1b[2J 6\n")
        for command in ("--verdict", "--moves", "--check"):
            with self.subTest(command):
                self.assertIn(r"'\x1B[2J'", self.refuse(command, path, "1", "1"))

    def test_a_header_larger_than_the_game_holds_is_refused_before_the_cells_are_read(self):
        # 18 MB of cells behind it; the same refusal from a file of the
        # header alone sets the memory a refusal takes.
        alone = self.file("header.dat", b"3000 3000\n")
        big = self.file("big.dat", b"3000 3000\n" + (b"6 " * 3000 + b"\n") * 3000)
        status, _, err, baseline = run(alone, "1", "1")
        self.assertEqual(status, 2, err)
        self.assertIn(b"holds more than the 3000 cells", err)
        status, _, err, peak = run(big, "1", "1")
        self.assertEqual(status, 2, err)
        self.assertIn(b"holds more than the 3000 cells", err)
        self.assertLess(peak, baseline + 4 * 1024, "KB at the peak, against the header alone")

    def test_an_endless_word_is_refused_without_reading_it_all(self):
        small = self.file("small.dat", b"\x00" * 64)
        big = self.file("zeros.dat", b"\x00" * (16 << 20))
        _, _, _, baseline = run(small, "1", "1")
        status, _, err, peak = run(big, "1", "1")
        self.assertEqual(status, 2, err)
        self.assertIn(rb"'\x00\x00", err)
        self.assertLess(peak, baseline + 4 * 1024, "KB at the peak, against 64 bytes")


class LevelTexts(Hostile):
    def test_a_title_with_an_escape_sequence_is_refused_safely(self):
        path = self.file("esc.txt", b"Collection: \x1b]0;owned\x07\n\nTitle: \x1b[31mred\n#.@S.S#\n")
        self.assertIn("line 1, column 13: expected text (UTF-8), not the byte 0x1B", self.refuse("--check", path))

    def test_a_title_with_a_c1_control_is_refused_safely(self):
        path = self.file("c1.txt", "Title: a\u009b31mred\n.@S.S\n".encode())
        self.assertIn("line 1, column 9: expected text (UTF-8), not the control character U+009B",
                      self.refuse("--check", path))

    def test_bytes_that_are_not_utf8_are_refused_safely(self):
        path = self.file("bytes.txt", b"Title: \xc0\xaf\n.@S.S\n")
        self.assertIn("line 1, column 8: expected text (UTF-8), not the byte 0xC0", self.refuse("--check", path))

    def test_a_printable_title_is_printed_as_it_is_a_reordering_mark_shown(self):
        path = self.file("kept.txt", "Collection: Zwölf \u202eZüge\n\n.@S.S\n".encode())
        status, out, err, _ = run("--check", path)
        self.assertEqual(status, 0, err)
        self.assertSafe(out)
        self.assertIn("Collection: Zwölf \\xE2\\x80\\xAEZüge\n", out.decode())

    def test_a_text_larger_than_the_reader_takes_is_refused_unread(self):
        small = self.file("small.txt", b"Comment: " + b"x" * (1 << 20))
        big = self.file("big.txt", b"Comment: " + b"x" * (16 << 20))
        _, _, _, baseline = run("--check", small)
        err = self.refuse("--check", big)
        self.assertIn("a text of levels holds at most 1048576 bytes", err)
        _, _, _, peak = run("--check", big)
        self.assertLess(peak, baseline + 4 * 1024, "KB at the peak, against a text just past the limit")


if __name__ == "__main__":
    SOLVER = sys.argv.pop(1)
    unittest.main()
