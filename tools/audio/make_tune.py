#!/usr/bin/python3
"""Writes the game's tune, data/sounds/Zenk.xm, from tools/audio/zenk_tune.txt.

The notes live in the text file; this script holds the instruments (each
sample is synthesised here) and turns the composition into a FastTracker II
extended module, version 0x0104. Standard library only; the same input
always gives the same bytes.

usage: make_tune.py [output.xm]
"""

import math
import re
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "zenk_tune.txt")
DEFAULT_OUTPUT = os.path.join(HERE, "..", "..", "data", "sounds", "Zenk.xm")

ROWS_PER_BAR = 16

KEY_OFF = 97
C4_RATE = 8363  # a sample with relative note 0 plays C-4 at this rate

# Channel layout of the module.
LEAD, SECOND, ARP, PAD_LO, PAD_HI, BASS, KICK, SNARE_HAT = range(8)
CHANNELS = 8

NOTE_NAMES = {"C-": 0, "C#": 1, "D-": 2, "D#": 3, "E-": 4, "F-": 5,
              "F#": 6, "G-": 7, "G#": 8, "A-": 9, "A#": 10, "B-": 11}
C_MAJOR = [0, 2, 4, 5, 7, 9, 11]
# Instruments whose notes ring on and so follow a fade, by the mix voice
# that sets their loudness.
FADING_VOICES = {1: "lead", 2: "second", 3: "arp", 4: "pads", 5: "bass"}


class TuneError(Exception):
    pass


# --------------------------------------------------------------------------
# Reading the composition

def noteNumber(name):
    """XM note number of a name like C-4 (C-0 is 1, C-4 is 49)."""
    if len(name) != 3 or name[:2] not in NOTE_NAMES or not name[2].isdigit():
        raise TuneError("bad note name %r" % name)
    return int(name[2]) * 12 + NOTE_NAMES[name[:2]] + 1


def splitBars(text, what, count=None):
    """Splits 'a:4 b:12 | c:16' into bars of (name, rows), checking each bar
    is exactly one bar long and, given a count, that there are that many."""
    bars = []
    for barText in text.split("|"):
        bar = []
        for token in barText.split():
            name, _, length = token.partition(":")
            bar.append((name, int(length) if length else ROWS_PER_BAR))
        if sum(rows for _, rows in bar) != ROWS_PER_BAR:
            raise TuneError("%s: bar %r is not %d rows long"
                            % (what, barText.strip(), ROWS_PER_BAR))
        bars.append(bar)
    if count is not None and len(bars) != count:
        raise TuneError("%s: %d bars, want %d" % (what, len(bars), count))
    return [item for bar in bars for item in bar]


def barCount(pattern):
    """A pattern is as many bars long as its chords line."""
    return pattern["chords"].count("|") + 1


def timed(items):
    """(name, rows) items with the row each one starts on."""
    row = 0
    for name, rows in items:
        yield row, name
        row += rows


def readTune(path):
    tune = {"mix": {}, "chords": {}, "grooves": {}, "patterns": {}, "order": []}
    lines = []
    with open(path) as f:
        for raw in f:
            line = re.sub(r"(^|\s)#.*", "", raw).rstrip()  # not the # of G#4
            if not line.strip():
                continue
            if line.lstrip().startswith("|") and lines:
                lines[-1] += " " + line.strip()
            else:
                lines.append(line)

    pattern = None
    for line in lines:
        words = line.split()
        key = words[0]
        if line[0].isspace():
            if pattern is None:
                raise TuneError("pattern field outside a pattern: %r" % line)
            pattern[key] = line.split(None, 1)[1]
        elif key == "pattern":
            pattern = {"name": words[1]}
            tune["patterns"][words[1]] = pattern
        elif key == "title":
            tune[key] = words[1]
        elif key in ("speed", "bpm"):
            tune[key] = int(words[1])
        elif key == "mix":
            for voice, volume in zip(words[1::2], words[2::2]):
                tune["mix"][voice] = int(volume)
        elif key == "chord":
            tune["chords"][words[1]] = [noteNumber(n) for n in words[2:]]
        elif key == "groove":
            fields = dict(zip(words[2::2], words[3::2]))
            for part in ("kick", "snare", "hat"):
                if len(fields.get(part, "")) != ROWS_PER_BAR:
                    raise TuneError("groove %s: %s is not one bar" % (words[1], part))
            tune["grooves"][words[1]] = fields
        elif key == "order":
            tune["order"] = words[1:]
        else:
            raise TuneError("unknown line %r" % line)
    for name in tune["order"]:
        if name not in tune["patterns"]:
            raise TuneError("order names unknown pattern %s" % name)
    return tune


# --------------------------------------------------------------------------
# Turning the composition into rows

class Song:
    """All rows of the tune, pattern after pattern, as one long timeline, so
    an echo may spill over into the next pattern."""

    def __init__(self, tune):
        lengths = [barCount(tune["patterns"][name]) * ROWS_PER_BAR for name in tune["order"]]
        self.starts = [sum(lengths[:k]) for k in range(len(lengths))]
        self.lengths = lengths
        self.rows = [[None] * CHANNELS for _ in range(sum(lengths))]

    def put(self, row, channel, note=0, instrument=0, volume=None, keep=False):
        if row >= len(self.rows):
            return
        if keep and self.rows[row][channel] is not None:
            return
        self.rows[row][channel] = (note, instrument, volume)

    def pattern(self, index):
        return self.rows[self.starts[index]:self.starts[index] + self.lengths[index]]


def levelAt(ramp, row, rows):
    """The loudness at a row of a pattern: a ramp written "start>end", or
    one level for the whole pattern."""
    start, _, end = ramp.partition(">")
    start = float(start)
    end = float(end) if end else start
    return start + (end - start) * min(row, rows - 1) / (rows - 1)


def volumeOf(tune, voice, level, accent=1.0):
    return max(1, min(64, int(round(tune["mix"][voice] * level * accent))))


def played(note, instrument, volume):
    """A cell's note, instrument and volume; a release carries neither."""
    return (note, 0, None) if note == KEY_OFF else (note, instrument, volume)


def thirdBelow(note):
    """The note a third lower within C major; a note outside the key gets
    a major third."""
    if note == KEY_OFF:
        return note
    pitchClass = (note - 1) % 12
    if pitchClass not in C_MAJOR:
        return note - 4
    step = C_MAJOR.index(pitchClass)
    lower = C_MAJOR[(step - 2) % 7] - (12 if step < 2 else 0)
    return note - (pitchClass - lower)


def arrange(tune, song, index, pattern):
    base, rows, bars = song.starts[index], song.lengths[index], barCount(pattern)
    level = lambda row: levelAt(pattern.get("level", "1.0"), row, rows)

    # Chords drive the arpeggio and the pads.
    chordAt = [None] * rows
    for row, name in timed(splitBars(pattern["chords"], pattern["name"] + " chords")):
        if name != "r" and name not in tune["chords"]:
            raise TuneError("unknown chord %s" % name)
        for r in range(row, rows):
            chordAt[r] = name
        if name == "r":
            for channel in (ARP, PAD_LO, PAD_HI):
                song.put(base + row, channel, KEY_OFF)
        elif pattern.get("pads") == "on":
            voicing = tune["chords"][name]
            for channel, tone in ((PAD_LO, 1), (PAD_HI, 3)):
                song.put(base + row, channel, voicing[tone], 4, volumeOf(tune, "pads", level(row)))

    stepText, _, degrees = pattern["arp"].partition(":")
    step, degrees = int(stepText), degrees.split()
    for row in range(0, rows, step):
        degree = degrees[(row // step) % len(degrees)]
        if degree == "." or chordAt[row] == "r":
            continue
        voicing = tune["chords"][chordAt[row]]
        d = int(degree) - 1
        song.put(base + row, ARP, voicing[d % 4] + 12 * (1 + d // 4), 3, volumeOf(tune, "arp", level(row)))

    if pattern["lead"] != "off":
        shadow, *delay = pattern["second"].split()
        for row, name in timed(splitBars(pattern["lead"], pattern["name"] + " lead", bars)):
            if name == "~":
                continue
            note = KEY_OFF if name == "r" else noteNumber(name)
            song.put(base + row, LEAD, *played(note, 1, volumeOf(tune, "lead", level(row))))
            if shadow == "echo":
                later = row + int(delay[0])
                volume = volumeOf(tune, "second", level(later))
                song.put(base + later, SECOND, *played(note, 2, volume), keep=True)
            elif shadow == "third":
                song.put(base + row, SECOND,
                         *played(thirdBelow(note), 2, volumeOf(tune, "second", level(row), 1.4)))

    for row, name in timed(splitBars(pattern["bass"], pattern["name"] + " bass", bars)):
        if name == "r":
            song.put(base + row, BASS, KEY_OFF)
        elif name != "~":
            song.put(base + row, BASS, noteNumber(name), 5, volumeOf(tune, "bass", level(row)))

    grooves = pattern["drums"].split()
    if len(grooves) != bars:
        raise TuneError("%s drums: want one groove a bar" % pattern["name"])
    accents = {"x": 1.0, "o": 0.55}
    for bar, grooveName in enumerate(grooves):
        if grooveName not in tune["grooves"]:
            raise TuneError("unknown groove %s" % grooveName)
        groove = tune["grooves"][grooveName]
        for step in range(ROWS_PER_BAR):
            row = bar * ROWS_PER_BAR + step
            for part, channel, instrument in (("kick", KICK, 6), ("hat", SNARE_HAT, 8),
                                              ("snare", SNARE_HAT, 7)):
                hit = groove[part][step]
                if hit in accents:
                    song.put(base + row, channel, noteNumber("C-4"), instrument,
                             volumeOf(tune, part, level(row), accents[hit]))

    # A fading pattern also turns down the notes that are already ringing.
    if ">" in pattern.get("level", ""):
        ringing = {}
        for row in range(rows):
            for channel, cell in enumerate(song.rows[base + row]):
                if cell is not None and cell[0] == KEY_OFF:
                    ringing.pop(channel, None)
                elif cell is not None and cell[1] in FADING_VOICES:
                    ringing[channel] = FADING_VOICES[cell[1]]
                elif cell is None and row % 4 == 0 and channel in ringing:
                    song.put(base + row, channel, volume=volumeOf(tune, ringing[channel], level(row)))


# --------------------------------------------------------------------------
# The instruments. Tuned voices are single cycles (or an attack followed by
# looped cycles) of 64 or 128 samples, played so that C-4 is 8363 / 32 Hz;
# drums are one-shots synthesised at the rate C-4 plays them.

class Noise:
    """A small linear congruential generator, so noise is the same on every
    run and every Python."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def normalised(wave, peak=0.9):
    top = max(abs(x) for x in wave)
    return [x * peak / top for x in wave]


def additiveCycle(length, harmonics):
    return normalised([sum(a * math.sin(2 * math.pi * n * i / length) for n, a in harmonics)
                       for i in range(length)])


def softPulse():
    # A pulse of 30 % duty with its upper harmonics rolled off: hollow and
    # bright without the buzz of a raw square.
    duty = 0.3
    harmonics = [(n, math.sin(math.pi * n * duty) / n / (1 + (n / 6.0) ** 2)) for n in range(1, 16)]
    return additiveCycle(64, harmonics)


def fmPluck():
    # Two-operator FM whose index falls from bright to mellow over the
    # attack, then a steady looped tail; the envelope does the decay.
    cycle, attackCycles, loopCycles = 64, 24, 4
    wave = []
    for c in range(attackCycles + loopCycles):
        index = 0.6 + 2.4 * math.exp(-c / 5.0) if c < attackCycles else 0.6 + 2.4 * math.exp(-attackCycles / 5.0)
        for i in range(cycle):
            phase = 2 * math.pi * i / cycle
            wave.append(math.sin(phase + index * math.sin(phase)))
    return normalised(wave), (attackCycles * cycle, loopCycles * cycle)


def warmPad():
    return additiveCycle(128, [(1, 1.0), (2, 0.35), (3, 0.18), (4, 0.08), (5, 0.05)])


def roundBass():
    triangle = [(n, (1 if (n // 2) % 2 == 0 else -1) / (n * n)) for n in range(1, 12, 2)]
    return additiveCycle(128, [(1, 1.0), (2, 0.12)] + [(n, 0.45 * a) for n, a in triangle])


def kick(rate):
    wave, phase = [], 0.0
    for i in range(int(rate * 0.32)):
        t = i / rate
        phase += 2 * math.pi * (46 + 120 * math.exp(-t / 0.028)) / rate
        attack = min(1.0, t / 0.0015)
        wave.append(attack * math.exp(-t / 0.11) * math.sin(phase))
    return fadeTail(normalised(wave, 0.95))


def snare(rate):
    noise = Noise(7)
    wave, low, lower = [], 0.0, 0.0
    for i in range(int(rate * 0.24)):
        t = i / rate
        x = noise.next()
        low += 0.35 * (x - low)
        lower += 0.04 * (low - lower)
        body = 0.55 * math.exp(-t / 0.035) * math.sin(2 * math.pi * 190 * t)
        wave.append(min(1.0, t / 0.001) * ((low - lower) * math.exp(-t / 0.065) + body))
    return fadeTail(normalised(wave, 0.9))


def hat(rate):
    noise = Noise(11)
    wave, low = [], 0.0
    for i in range(int(rate * 0.09)):
        t = i / rate
        x = noise.next()
        low += 0.3 * (x - low)
        wave.append((x - low) * math.exp(-t / 0.016))
    return fadeTail(normalised(wave, 0.8))


def fadeTail(wave, samples=64):
    for k in range(min(samples, len(wave))):
        wave[-1 - k] *= k / samples
    return wave


def instruments(tune):
    ticksPerSecond = tune["bpm"] * 2 / 5
    pluck, pluckLoop = fmPluck()
    lead = softPulse()
    drumRate = C4_RATE * 4  # relative note +24
    seconds = lambda s: int(round(s * ticksPerSecond))
    # name, wave, loop (start, length) or None, relative note, panning,
    # envelope points (ticks, 0..64), sustain point, fadeout, auto-vibrato
    return [
        ("soft lead", lead, (0, 64), 12, 112,
         [(0, 0), (2, 64), (seconds(0.25), 46), (seconds(1.5), 36)], 3, 1400, (0, 30, 3, 40)),
        ("lead shadow", lead, (0, 64), 12, 168,
         [(0, 0), (3, 56), (seconds(0.3), 44), (seconds(1.5), 34)], 3, 1400, (0, 30, 3, 40)),
        ("fm pluck", pluck, pluckLoop, 12, 150,
         [(0, 64), (3, 48), (seconds(0.3), 26), (seconds(1.0), 10), (seconds(2.4), 0)], None, 800, None),
        ("warm pad", warmPad(), (0, 128), 24, 96,
         [(0, 0), (seconds(0.35), 52), (seconds(1.0), 64)], 2, 500, (0, 0, 2, 12)),
        ("round bass", roundBass(), (0, 128), 24, 128,
         [(0, 64), (4, 56), (seconds(0.8), 44)], 2, 2400, None),
        ("kick", kick(drumRate), None, 24, 128, [], None, 0, None),
        ("snare", snare(drumRate), None, 24, 120, [], None, 0, None),
        ("hat", hat(drumRate), None, 24, 150, [], None, 0, None),
    ]


# --------------------------------------------------------------------------
# Writing the module

def fixed(text, size):
    return text.encode("ascii")[:size].ljust(size, b"\0")


def packedPattern(rows):
    data = bytearray()
    for row in rows:
        for cell in row:
            if cell is None:
                data.append(0x80)
                continue
            note, instrument, volume = cell
            fields = [(0x01, note), (0x02, instrument),
                      (0x04, 0x10 + volume if volume is not None else 0)]
            mask = 0x80
            for bit, value in fields:
                if value:
                    mask |= bit
            data.append(mask)
            data.extend(value for _, value in fields if value)
    return struct.pack("<IBHH", 9, 0, len(rows), len(data)) + bytes(data)


def deltaSamples16(wave):
    data, previous = bytearray(), 0
    for x in wave:
        value = max(-32767, min(32767, int(round(x * 32767))))
        data += struct.pack("<h", ((value - previous + 32768) & 0xFFFF) - 32768)
        previous = value
    return bytes(data)


def instrumentBlock(name, wave, loop, relativeNote, panning, envelope, sustain, fadeout, vibrato):
    points = b"".join(struct.pack("<HH", x, y) for x, y in envelope).ljust(48, b"\0")
    volumeType = (1 if envelope else 0) | (2 if sustain is not None else 0)
    vibType, vibSweep, vibDepth, vibRate = vibrato or (0, 0, 0, 0)
    header = struct.pack("<I22sBH", 263, fixed(name, 22), 0, 1)
    header += struct.pack("<I", 40) + bytes(96) + points + bytes(48)
    header += struct.pack("<14B", len(envelope), 0, sustain or 0, 0, 0, 0, 0, 0,
                          volumeType, 0, vibType, vibSweep, vibDepth, vibRate)
    header += struct.pack("<H", fadeout) + bytes(22)
    assert len(header) == 263
    loopStart, loopLength = loop or (0, 0)
    sampleType = 0x10 | (1 if loop else 0)  # 16-bit, forward loop
    sample = struct.pack("<IIIBbBBbB22s", 2 * len(wave), 2 * loopStart, 2 * loopLength,
                         64, 0, sampleType, panning, relativeNote, 0, fixed(name, 22))
    return header + sample + deltaSamples16(wave)


def moduleBytes(tune):
    song = Song(tune)
    for index, name in enumerate(tune["order"]):
        arrange(tune, song, index, tune["patterns"][name])
    order = list(range(len(tune["order"])))
    voices = instruments(tune)

    out = bytearray(b"Extended Module: ")
    out += fixed(tune["title"], 20) + b"\x1a" + fixed("make_tune.py", 20)
    out += struct.pack("<HIHHHHHHHH", 0x0104, 276, len(order), 0, CHANNELS,
                       len(order), len(voices), 1, tune["speed"], tune["bpm"])
    out += bytes(order).ljust(256, b"\0")
    for index in order:
        out += packedPattern(song.pattern(index))
    for voice in voices:
        out += instrumentBlock(*voice)
    return bytes(out)


def main(argv):
    output = argv[1] if len(argv) > 1 else DEFAULT_OUTPUT
    try:
        data = moduleBytes(readTune(SOURCE))
    except TuneError as error:
        sys.exit("make_tune.py: %s" % error)
    with open(output, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv)
