#!/usr/bin/python3
"""Checks the icon set that make_tiles.py --icon-dir draws: every size is a
PNG of its size, the small ones are made of the drawings for their size
(each piece in its own quarter, the figure in the middle of the 48 px one),
the large ones are the 64 px icon at two and four screen pixels to a pixel,
and a damaged icons.txt is refused with nothing written.

Usage: iconTest.py SOURCE_DIR
"""

import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import ctestunit  # noqa: E402

SOURCE = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else os.getcwd()
TOOL = os.path.join(SOURCE, "tools", "tiles", "make_tiles.py")
ICONS = os.path.join(SOURCE, "tools", "tiles", "icons.txt")
TILES = os.path.join(SOURCE, "tools", "tiles", "tiles.txt")
SIZES = (16, 32, 48, 64, 128, 256)


def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB PNG with no
    interlace and only filter 0, which is what the generator writes."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert (depth, colour, interlace) == (8, 2, 0), path
    raw = zlib.decompress(idat)
    rows = []
    for y in range(height):
        line = raw[y * (3 * width + 1):(y + 1) * (3 * width + 1)]
        assert line[0] == 0, "filter %d in %s" % (line[0], path)
        rows.append([tuple(line[1 + 3 * x:4 + 3 * x]) for x in range(width)])
    return width, height, rows


def palette():
    """The tile palette as the game shows it, through 5-6-5."""
    colours = {}
    with open(TILES, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if len(words) >= 2 and len(words[0]) == 1 and len(words[1]) == 6:
                try:
                    v = int(words[1], 16)
                except ValueError:
                    continue
                r, g, b = (v >> 16) >> 3, ((v >> 8) & 0xFF) >> 2, (v & 0xFF) >> 3
                colours[words[0]] = ((r << 3) | (r >> 2), (g << 2) | (g >> 4),
                                     (b << 3) | (b >> 2))
    return colours


def colours_in(rows, left, top, size):
    return {rows[y][x] for y in range(top, top + size)
            for x in range(left, left + size)}


class IconSet(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        out = cls.tmp.name
        subprocess.run(["/usr/bin/python3", TOOL, os.path.join(out, "sheet.bmp"),
                        "--icon", os.path.join(out, "icon64.png"),
                        "--icon-dir", os.path.join(out, "hicolor")], check=True)
        cls.icons = {size: read_png(os.path.join(out, "hicolor", "%dx%d" % (size, size),
                                                 "apps", "zenk.png"))
                     for size in SIZES}
        cls.icon64 = read_png(os.path.join(out, "icon64.png"))
        cls.palette = palette()

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_every_size_is_a_png_of_that_size(self):
        for size in SIZES:
            width, height, rows = self.icons[size]
            self.assertEqual((width, height, len(rows)), (size, size, size))

    def test_the_64_pixel_icon_is_the_one_of_the_tiles(self):
        self.assertEqual(self.icons[64], self.icon64)

    def test_large_sizes_are_the_64_pixel_icon_at_whole_pixels(self):
        rows64 = self.icon64[2]
        for size in (128, 256):
            scale = size // 64
            rows = self.icons[size][2]
            wrong = sum(rows[y][x] != rows64[y // scale][x // scale]
                        for y in range(size) for x in range(size))
            self.assertEqual(wrong, 0, "%d px is not 64 px at %d x %d" % (size, scale, scale))

    def test_small_sizes_show_each_piece_in_its_own_quarter(self):
        # The outline colour of each kind lies in its quarter and no other.
        outlines = ["D", "N", "Q", "T"]
        for size in (16, 32):
            rows = self.icons[size][2]
            half = size // 2
            for kind, outline in enumerate(outlines):
                colour = self.palette[outline]
                for quarter in range(4):
                    seen = colour in colours_in(rows, (quarter % 2) * half,
                                                (quarter // 2) * half, half)
                    self.assertEqual(seen, quarter == kind,
                                     "%d px: kind %d's outline in quarter %d" % (size, kind, quarter))

    def test_small_sizes_are_drawn_not_shrunk(self):
        # A copy of the 64 px icon made smaller by dropping pixels would
        # match it on the kept pixels; the drawings made for 16 and 32 px
        # do not.
        rows64 = self.icon64[2]
        for size in (16, 32):
            step = 64 // size
            rows = self.icons[size][2]
            same = sum(rows[y][x] == rows64[y * step][x * step]
                       for y in range(size) for x in range(size))
            self.assertLess(same, size * size * 3 // 4, "%d px looks shrunk from 64 px" % size)

    def test_48_pixels_show_the_figure_with_a_piece_on_each_side(self):
        rows = self.icons[48][2]
        middle = colours_in(rows, 16, 16, 16)
        for part in ("s", "x", "j"):  # skin, hair, robe
            self.assertIn(self.palette[part], middle)
        for (left, top), outline in (((16, 0), "D"), ((0, 16), "N"),
                                     ((32, 16), "Q"), ((16, 32), "T")):
            self.assertIn(self.palette[outline], colours_in(rows, left, top, 16))


class DamagedDrawings(unittest.TestCase):
    def run_tool(self, text):
        with tempfile.TemporaryDirectory() as out:
            source = os.path.join(out, "icons.txt")
            with open(source, "w", encoding="utf-8") as f:
                f.write(text)
            result = subprocess.run(
                ["/usr/bin/python3", TOOL, os.path.join(out, "sheet.bmp"),
                 "--icon-dir", os.path.join(out, "hicolor"), "--icon-source", source],
                capture_output=True, text=True)
            written = sorted(os.listdir(out))
        return result, written

    def test_a_damaged_drawing_is_refused_and_nothing_written(self):
        with open(ICONS, encoding="utf-8") as f:
            lines = f.read().splitlines()
        first = lines.index("sprite Piece1 16") + 3
        cases = [
            ("short row", lambda l: l.__setitem__(first, l[first][:-1]), "row is 15 characters, not 16"),
            ("unknown colour", lambda l: l.__setitem__(first, "Z" + l[first][1:]), "'Z' is not in the palette"),
            ("missing drawing", lambda l: l.__setitem__(lines.index("sprite PlayerTile 16"), "sprite Player 16"),
             "icons need a drawing 'PlayerTile 16'"),
            ("bad header", lambda l: l.__setitem__(lines.index("sprite Piece0 8"), "sprite Piece0"),
             "expected 'sprite NAME SIZE'"),
        ]
        for what, damage, message in cases:
            with self.subTest(what):
                damaged = list(lines)
                damage(damaged)
                result, written = self.run_tool("\n".join(damaged) + "\n")
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
                self.assertEqual(written, ["icons.txt"])


if __name__ == "__main__":
    ctestunit.main()
