"""zenk-solve --check on each bad level text of badLevelTexts/errors.tsv:
it refuses the file (exit status 2) with the error's line, column and words.

Usage: badLevelTexts.py ZENK_SOLVE
"""
import pathlib
import subprocess
import sys
import unittest

TABLE = pathlib.Path(__file__).with_name("badLevelTexts")


def bad_texts():
    for line in (TABLE / "errors.tsv").read_text().splitlines():
        if line and not line.startswith("#"):
            name, row, column, words = line.split("\t")
            yield name, int(row), int(column), words


class BadLevelTexts(unittest.TestCase):
    def test_each_bad_text_is_refused_by_line_and_column(self):
        cases = list(bad_texts())
        self.assertGreaterEqual(len(cases), 8)
        for name, row, column, words in cases:
            with self.subTest(name):
                run = subprocess.run([SOLVER, "--check", str(TABLE / name)],
                                     capture_output=True, text=True, timeout=60)
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertEqual(run.stdout, "")
                self.assertIn(f"{name}: line {row}, column {column}: expected ", run.stderr)
                self.assertIn(words, run.stderr)


if __name__ == "__main__":
    SOLVER = sys.argv.pop(1)
    unittest.main()
