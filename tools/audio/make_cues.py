#!/usr/bin/python3
"""Writes the game's five sound cues into data/sounds/ as 16-bit mono WAV
files at 22050 Hz, the rate the game opens its audio device with.

Every cue is synthesised here from sines and seeded noise, so the same run
always gives the same bytes. Standard library only.

usage: make_cues.py [output directory]
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUTPUT = os.path.join(HERE, "..", "..", "data", "sounds")


class Noise:
    """A small linear congruential generator: the same noise on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mixInto(target, sound, at=0.0):
    start = int(round(at * RATE))
    for i, x in enumerate(sound[:len(target) - start]):
        target[start + i] += x


def frequency(note):
    """Concert pitch of a note name like A-4 or F#5."""
    names = {"C-": -9, "C#": -8, "D-": -7, "D#": -6, "E-": -5, "F-": -4,
             "F#": -3, "G-": -2, "G#": -1, "A-": 0, "A#": 1, "B-": 2}
    return 440.0 * 2 ** ((names[note[:2]] + 12 * (int(note[2]) - 4)) / 12)


def tone(freq, seconds, harmonics, decay, attack=0.004, glide=0.0):
    """A decaying note from a few harmonics, released smoothly at its end;
    glide bends the pitch by that many semitones over its length."""
    out, phase = [], 0.0
    count = int(round(seconds * RATE))
    release = 0.012 * RATE
    for i in range(count):
        t = i / RATE
        f = freq * 2 ** (glide * t / seconds / 12)
        phase += 2 * math.pi * f / RATE
        level = min(1.0, t / attack, (count - i) / release) * math.exp(-t / decay)
        out.append(level * sum(a * math.sin(n * phase) for n, a in harmonics))
    return out


def finished(samples, peak):
    """Scales to the given peak and fades the last few milliseconds, so no
    cue ends on a click."""
    top = max(abs(x) for x in samples)
    fade = int(0.006 * RATE)
    out = [x * peak / top for x in samples]
    for k in range(fade):
        out[-1 - k] *= k / fade
    return out


def push():
    # A soft, low thud with a little grit under it: a piece scraping along.
    noise = Noise(3)
    out, phase, low, lower = [], 0.0, 0.0, 0.0
    for i in range(int(0.17 * RATE)):
        t = i / RATE
        phase += 2 * math.pi * (62 + 60 * math.exp(-t / 0.03)) / RATE
        low += 0.06 * (noise.next() - low)
        lower += 0.06 * (low - lower)
        body = math.sin(phase) * math.exp(-t / 0.05)
        scrape = 4.0 * lower * math.exp(-t / 0.07)
        out.append(min(1.0, t / 0.003) * (body + scrape))
    return finished(out, 0.7)


def colli():
    # Two pieces crashing into each other: a noise burst over a thump, with
    # a few clangy, unrelated partials ringing out.
    noise = Noise(5)
    out, low, phase = [], 0.0, 0.0
    partials = [(331.0, 0.30), (547.0, 0.22), (829.0, 0.18), (1187.0, 0.14), (1703.0, 0.10)]
    for i in range(int(0.5 * RATE)):
        t = i / RATE
        x = noise.next()
        low += 0.45 * (x - low)
        crash = low * math.exp(-t / 0.09)
        phase += 2 * math.pi * (55 + 90 * math.exp(-t / 0.02)) / RATE
        thump = 0.9 * math.sin(phase) * math.exp(-t / 0.06)
        ring = sum(a * math.sin(2 * math.pi * f * t) for f, a in partials) * math.exp(-t / 0.14)
        out.append(min(1.0, t / 0.001) * (crash + thump + ring))
    return finished(out, 0.8)


def figure(notes, step, last, harmonics, decay, lastGlide=0.0):
    """Notes one after another, step seconds apart, the last one held for
    last seconds and bent by lastGlide semitones."""
    out = silence(step * (len(notes) - 1) + last)
    for k, note in enumerate(notes):
        if k == len(notes) - 1:
            sound = tone(frequency(note), last, harmonics, decay * 1.5, glide=lastGlide)
        else:
            sound = tone(frequency(note), step * 1.5, harmonics, decay)
        mixInto(out, sound, k * step)
    return out


SOFT_SQUARE = [(1, 1.0), (3, 0.25), (5, 0.08)]
BELL = [(1, 1.0), (2, 0.3), (3, 0.12), (4, 0.06)]


def restart():
    # Down and out: four falling notes, the last sagging a little.
    out = figure(["G-5", "D#5", "C-5", "G-4"], 0.09, 0.26, SOFT_SQUARE, 0.07, lastGlide=-1.5)
    return finished(out, 0.6)


def nextLevel():
    # Up and on: a bright rising arpeggio that rings on its top note.
    out = figure(["C-5", "E-5", "G-5", "C-6"], 0.075, 0.3, BELL, 0.12)
    return finished(out, 0.6)


def rotate():
    # A short tick, the sound of a dial moving one notch.
    noise = Noise(9)
    out = []
    for i in range(int(0.045 * RATE)):
        t = i / RATE
        click = math.sin(2 * math.pi * 1850 * t) * math.exp(-t / 0.008)
        snap = 0.4 * noise.next() * math.exp(-t / 0.0015)
        out.append(min(1.0, t / 0.0005) * (click + snap))
    return finished(out, 0.55)


CUES = [("push.wav", push), ("colli.wav", colli), ("restart.wav", restart),
        ("next.wav", nextLevel), ("rotate.wav", rotate)]


def writeWav(path, samples):
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(round(x * 32767))) for x in samples))


def main(argv):
    directory = argv[1] if len(argv) > 1 else DEFAULT_OUTPUT
    for name, make in CUES:
        writeWav(os.path.join(directory, name), make())


if __name__ == "__main__":
    main(sys.argv)
