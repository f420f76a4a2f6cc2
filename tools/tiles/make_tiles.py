#!/usr/bin/python3
"""Build the game's tile sheet from its text source.

Reads tools/tiles/tiles.txt (a palette and eight 32 x 32 tiles drawn as
characters) and writes a 256 x 32 BMP in 16-bit RGB 5-6-5, tile n at
x = 32 n.  The game blits the sheet as it is, so every colour is stored
exactly as the display will show it.

It also draws the game's icon: --icon writes the 64 x 64 one, and
--icon-dir the whole set at 16, 32, 48, 64, 128 and 256 pixels into a
hicolor tree (DIR/NxN/apps/zenk.png).  The small sizes are composed from
the drawings in tools/tiles/icons.txt, the large ones from the tiles.
--web-icon-dir writes the web page's app icons (192, 512 and a maskable
512) from the tiles.

Usage: make_tiles.py [OUTPUT] [--source TILES.TXT] [--icon ICON.PNG]
                     [--icon-dir DIR] [--icon-source ICONS.TXT]
                     [--web-icon-dir DIR]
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
DEFAULT_ICON_SOURCE = os.path.join(HERE, "icons.txt")
ICON_SIZES = (16, 32, 48, 64, 128, 256)


class SourceError(Exception):
    pass


def read_drawing(lines, start, size, palette, number, what):
    """The size rows of size characters from lines[start] on, each character
    a colour of the palette; number is the heading's line, for errors."""
    rows = lines[start:start + size]
    if len(rows) != size:
        raise SourceError("line %d: %s has fewer than %d rows"
                          % (number, what, size))
    for r, row in enumerate(rows):
        if len(row) != size:
            raise SourceError("line %d: row is %d characters, not %d"
                              % (start + r + 1, len(row), size))
        for c in row:
            if c not in palette:
                raise SourceError("line %d: '%s' is not in the palette"
                                  % (start + r + 1, c))
    return rows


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
            tiles[index] = read_drawing(lines, i, TILE_SIZE, palette,
                                        number, "tile %d" % index)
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


def parse_sprites(text, palette):
    """The drawings of icons.txt: a dict from (name, size) to size strings
    of size characters, every character a colour of the tile palette."""
    sprites = {}
    lines = text.splitlines()
    i = 0
    while i < len(lines):
        number = i + 1
        line = lines[i].rstrip()
        i += 1
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        words = line.split()
        if (len(words) != 3 or words[0] != "sprite" or not words[2].isdigit()
                or int(words[2]) == 0):
            raise SourceError("line %d: expected 'sprite NAME SIZE'" % number)
        name, size = words[1], int(words[2])
        if (name, size) in sprites:
            raise SourceError("line %d: %s %d drawn twice" % (number, name, size))
        sprites[(name, size)] = read_drawing(
            [row.rstrip() for row in lines], i, size, palette,
            number, "%s %d" % (name, size))
        i += size
    return sprites


def shown(rgb):
    """A colour as the game shows it: through 5-6-5 and back."""
    v = to_rgb565(rgb)
    r, g, b = v >> 11, (v >> 5) & 0x3F, v & 0x1F
    return ((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2))


def compose(palette, grid, scale):
    """Rows of pixels from a grid of drawings (each a list of equal-sized
    text rows), every drawing pixel made scale x scale screen pixels."""
    rows = []
    for band in grid:
        for y in range(len(band[0])):
            row = []
            for drawing in band:
                for c in drawing[y]:
                    row += [shown(palette[c])] * scale
            rows += [row] * scale
    return rows


def icon_set(palette, tiles, sprites):
    """The icon at every size in ICON_SIZES, as rows of pixels.  Each size
    is composed of drawings made for it, at a whole number of screen pixels
    to a drawing pixel, so no size is a blurred copy of another."""
    def drawing(name, size):
        if (name, size) not in sprites:
            raise SourceError("icons need a drawing '%s %d'" % (name, size))
        return sprites[(name, size)]

    def pieces(size):
        return [[drawing("Piece0", size), drawing("Piece1", size)],
                [drawing("Piece2", size), drawing("Piece3", size)]]

    # A quarter of the raked floor tile, for the corners around the figure.
    floor = [row[:16] for row in tiles[TILE_NAMES.index("Floor")][:16]]
    figure = [[floor, drawing("Piece0", 16), floor],
              [drawing("Piece1", 16), drawing("PlayerTile", 16),
               drawing("Piece2", 16)],
              [floor, drawing("Piece3", 16), floor]]
    tile_pieces = [[tiles[0], tiles[1]], [tiles[2], tiles[3]]]
    return {
        16: compose(palette, pieces(8), 1),
        32: compose(palette, pieces(16), 1),
        48: compose(palette, figure, 1),
        64: compose(palette, tile_pieces, 1),
        128: compose(palette, tile_pieces, 2),
        256: compose(palette, tile_pieces, 4),
    }


def web_icons(palette, tiles):
    """The web page's app icons: the four piece tiles two by two at 192 and
    512 pixels, and a maskable 512 one, which a phone may crop to any shape
    inside its middle four fifths: there the pieces take the middle half,
    on raked floor to the edges."""
    tile_pieces = [[tiles[0], tiles[1]], [tiles[2], tiles[3]]]
    floor = tiles[TILE_NAMES.index("Floor")]
    around = [[floor] * 4, [floor, tiles[0], tiles[1], floor],
              [floor, tiles[2], tiles[3], floor], [floor] * 4]
    return {
        "icon-192.png": compose(palette, tile_pieces, 3),
        "icon-512.png": compose(palette, tile_pieces, 8),
        "icon-maskable-512.png": compose(palette, around, 4),
    }


def icon_pixels(palette, tiles):
    """64 x 64: the four piece kinds side by side in a 2 x 2 square, the
    game's whole idea at a glance.  Colours go through 5-6-5 and back so the
    icon matches what the game shows."""
    return compose(palette, [[tiles[0], tiles[1]], [tiles[2], tiles[3]]], 1)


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
    parser.add_argument("--icon-dir", metavar="DIR",
                        help="also write the icon at every size, as "
                        "DIR/NxN/apps/zenk.png")
    parser.add_argument("--web-icon-dir", metavar="DIR",
                        help="also write the web page's app icons into DIR")
    parser.add_argument("--icon-source", default=DEFAULT_ICON_SOURCE,
                        metavar="ICONS.TXT")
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
    icons = None
    if args.icon_dir:
        try:
            with open(args.icon_source, encoding="utf-8") as f:
                icons = icon_set(palette, tiles, parse_sprites(f.read(), palette))
        except (OSError, UnicodeDecodeError) as e:
            print("make_tiles: cannot read %s: %s" % (args.icon_source, e),
                  file=sys.stderr)
            return 1
        except SourceError as e:
            print("make_tiles: %s: %s" % (args.icon_source, e), file=sys.stderr)
            return 1
    write_file(args.output, bmp_bytes(sheet_pixels(palette, tiles)))
    if args.icon:
        write_file(args.icon, png_bytes(icon_pixels(palette, tiles)))
    if args.web_icon_dir:
        for name, rows in web_icons(palette, tiles).items():
            write_file(os.path.join(args.web_icon_dir, name), png_bytes(rows))
    if icons:
        for size in ICON_SIZES:
            write_file(os.path.join(args.icon_dir, "%dx%d" % (size, size),
                                    "apps", "zenk.png"),
                       png_bytes(icons[size]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
