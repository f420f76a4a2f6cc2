"""A PNG read in-process, standard library only: the 8-bit RGBA or RGB,
non-interlaced picture a browser gives for a canvas (toDataURL), as the
width, the height and the RGB bytes that zenkplay.read_ppm gives. A picture
read after every step of a test is read here, not by a program started for
each one.

Each row is unfiltered whole: the rows of None, Sub and Up (Chromium
writes a canvas's rows all Up) as big integers, each byte added to
its neighbour's without carries between bytes (a prefix sum over the row in
log steps for Sub); Average and Paeth byte by byte.
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {2: 3, 6: 4}  # by colour type: RGB, RGBA


def read_png(data):
    if data[:8] != SIGNATURE:
        raise ValueError("not a PNG")
    header, packed = None, []
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("a PNG with no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace:
        raise ValueError("a PNG of depth %d, colour type %d, interlace %d: only 8-bit RGB or RGBA,"
                         " not interlaced, is read here" % (depth, colour, interlace))
    channels = CHANNELS[colour]
    stride = width * channels
    raw = zlib.decompress(b"".join(packed))
    if len(raw) != height * (stride + 1):
        raise ValueError("the PNG's data is %d bytes, not %d" % (len(raw), height * (stride + 1)))
    rows = Rows(stride, channels)
    pixels = b"".join(rows.unfilter(raw[y * (stride + 1)], raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
                      for y in range(height))
    if channels == 3:
        return width, height, pixels
    rgb = bytearray(width * height * 3)
    for channel in range(3):
        rgb[channel::3] = pixels[channel::4]
    return width, height, bytes(rgb)


class Rows:
    """Unfilters a picture's rows in order, each against the one before."""

    def __init__(self, stride, channels):
        self.stride, self.channels = stride, channels
        self.previous = bytes(stride)
        self.high = int.from_bytes(b"\x80" * stride, "little")
        self.low = int.from_bytes(b"\x7f" * stride, "little")
        self.whole = (1 << (8 * stride)) - 1

    def add(self, a, b):
        """Each byte of the integers a and b added, modulo 256."""
        return ((a & self.low) + (b & self.low)) ^ ((a ^ b) & self.high)

    def unfilter(self, kind, line):
        if kind == 0:
            row = line
        elif kind == 1:  # Sub: each byte plus the one a pixel before, as it comes out
            value = int.from_bytes(line, "little")
            shift = self.channels
            while shift < self.stride:
                value = self.add(value, (value << (8 * shift)) & self.whole)
                shift *= 2
            row = value.to_bytes(self.stride, "little")
        elif kind == 2:  # Up: plus the byte above
            row = self.add(int.from_bytes(line, "little"),
                           int.from_bytes(self.previous, "little")).to_bytes(self.stride, "little")
        elif kind in (3, 4):
            row = self.byte_by_byte(kind, line)
        else:
            raise ValueError("a PNG row of filter %d" % kind)
        self.previous = row
        return row

    def byte_by_byte(self, kind, line):
        """Average (3) and Paeth (4)."""
        row = bytearray(line)
        above, before = self.previous, self.channels
        for i in range(len(row)):
            left = row[i - before] if i >= before else 0
            up = above[i]
            if kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 255
                continue
            corner = above[i - before] if i >= before else 0
            estimate = left + up - corner
            to_left, to_up, to_corner = abs(estimate - left), abs(estimate - up), abs(estimate - corner)
            if to_left <= to_up and to_left <= to_corner:
                nearest = left
            elif to_up <= to_corner:
                nearest = up
            else:
                nearest = corner
            row[i] = (row[i] + nearest) & 255
        return bytes(row)
