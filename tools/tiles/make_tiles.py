#!/usr/bin/python3
"""Build the game's tile sheet from its text source.

Reads tools/tiles/tiles.txt (a palette and eight 32 x 32 tiles drawn as
characters) and writes a 256 x 32 BMP in 16-bit RGB 5-6-5, tile n at
x = 32 n.  The game blits the sheet as it is, so every colour is stored
exactly as the display will show it.

Usage: make_tiles.py [OUTPUT] [--source TILES.TXT] [--icon ICON.PNG]
"""

import argparse
import os
import struct
import sys
import zlib

TILE_SIZE = 32
TILE_NAMES = ["Piece0", "Piece1", "Piece2", "Piece3",
              "PlayerTile", "Hole", "Wall", "Floor"]

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DEFAULT_SOURCE = os.path.join(HERE, "tiles.txt")
DEFAULT_OUTPUT = os.path.join(ROOT, "data", "gfx", "tiles.bmp")


class SourceError(Exception):
    pass


def parse_tiles(text):
    """Returns (palette, tiles): palette maps a character to (r, g, b),
    tiles is a list of eight tiles, each 32 strings of 32 characters."""
    palette = {}
    tiles = [None] * len(TILE_NAMES)
    lines = text.splitlines()
    section = None
    i = 0
    while i < len(lines):
        number = i + 1
        line = lines[i].rstrip()
        i += 1
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        words = line.split()
        if words[0] == "palette" and len(words) == 1:
            section = "palette"
            continue
        if words[0] == "tile":
            if len(words) != 3 or not words[1].isdigit():
                raise SourceError("line %d: expected 'tile N Name'" % number)
            index = int(words[1])
            if index >= len(TILE_NAMES) or words[2] != TILE_NAMES[index]:
                raise SourceError("line %d: tile %s is not %s"
                                  % (number, words[1], words[2]))
            if tiles[index] is not None:
                raise SourceError("line %d: tile %d drawn twice"
                                  % (number, index))
            rows = lines[i:i + TILE_SIZE]
            if len(rows) != TILE_SIZE:
                raise SourceError("line %d: tile %d has fewer than %d rows"
                                  % (number, index, TILE_SIZE))
            for r, row in enumerate(rows):
                if len(row) != TILE_SIZE:
                    raise SourceError("line %d: row is %d characters, not %d"
                                      % (i + r + 1, len(row), TILE_SIZE))
                for c in row:
                    if c not in palette:
                        raise SourceError("line %d: '%s' is not in the palette"
                                          % (i + r + 1, c))
            tiles[index] = rows
            i += TILE_SIZE
            section = None
            continue
        if section == "palette":
            if (len(words) < 2 or len(words[0]) != 1 or len(words[1]) != 6
                    or any(h not in "0123456789abcdefABCDEF" for h in words[1])):
                raise SourceError("line %d: expected 'C RRGGBB name'" % number)
            if words[0] in palette:
                raise SourceError("line %d: '%s' defined twice"
                                  % (number, words[0]))
            value = int(words[1], 16)
            palette[words[0]] = (value >> 16, (value >> 8) & 0xFF, value & 0xFF)
            continue
        raise SourceError("line %d: unexpected '%s'" % (number, line.strip()))
    missing = [TILE_NAMES[n] for n, t in enumerate(tiles) if t is None]
    if missing:
        raise SourceError("missing tiles: " + ", ".join(missing))
    return palette, tiles


def to_rgb565(rgb):
    r, g, b = rgb
    return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)


def sheet_pixels(palette, tiles):
    """The sheet as rows of (r, g, b), top row first."""
    rows = []
    for y in range(TILE_SIZE):
        rows.append([palette[c] for tile in tiles for c in tile[y]])
    return rows


def bmp_bytes(rows):
    """A bottom-up 16-bit BI_BITFIELDS BMP: BITMAPINFOHEADER, then the three
    masks, which is the layout SDL 1.2's loader reads them from."""
    height = len(rows)
    width = len(rows[0])
    stride = (width * 2 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        line = b"".join(struct.pack("<H", to_rgb565(p)) for p in row)
        pixels += line + b"\0" * (stride - len(line))
    masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    offset = 14 + 40 + len(masks)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 16,
                       3,  # BI_BITFIELDS
                       len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + masks + bytes(pixels)


def png_bytes(rows):
    """An 8-bit RGB PNG, compressed the same way on every run."""
    def chunk(kind, data):
        body = kind + data
        return (struct.pack(">I", len(data)) + body
                + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF))
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b in row:
            raw += bytes((r, g, b))
    ihdr = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def icon_pixels(palette, tiles):
    """64 x 64: the four piece kinds side by side in a 2 x 2 square, the
    game's whole idea at a glance.  Colours go through 5-6-5 and back so the
    icon matches what the game shows."""
    def shown(rgb):
        v = to_rgb565(rgb)
        r, g, b = v >> 11, (v >> 5) & 0x3F, v & 0x1F
        return ((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2))
    rows = []
    for half in (0, 1):
        for y in range(TILE_SIZE):
            left = tiles[half * 2][y]
            right = tiles[half * 2 + 1][y]
            rows.append([shown(palette[c]) for c in left + right])
    return rows


def write_file(path, data):
    directory = os.path.dirname(path)
    if directory:
        os.makedirs(directory, exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main(argv):
    parser = argparse.ArgumentParser(description="Build gfx/tiles.bmp.")
    parser.add_argument("output", nargs="?", default=DEFAULT_OUTPUT)
    parser.add_argument("--source", default=DEFAULT_SOURCE)
    parser.add_argument("--icon", metavar="ICON.PNG",
                        help="also write a 64 x 64 PNG icon")
    args = parser.parse_args(argv)
    try:
        with open(args.source, encoding="utf-8") as f:
            palette, tiles = parse_tiles(f.read())
    except (OSError, UnicodeDecodeError) as e:
        print("make_tiles: cannot read %s: %s" % (args.source, e),
              file=sys.stderr)
        return 1
    except SourceError as e:
        print("make_tiles: %s: %s" % (args.source, e), file=sys.stderr)
        return 1
    write_file(args.output, bmp_bytes(sheet_pixels(palette, tiles)))
    if args.icon:
        write_file(args.icon, png_bytes(icon_pixels(palette, tiles)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
