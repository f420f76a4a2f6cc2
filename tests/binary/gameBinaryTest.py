#!/usr/bin/python3
"""The game binary as a player's machine runs it: its output lines, its exit
status, and, under Xvfb, its window, picture and keys.

Run one case with: gameBinaryTest.py GameOutput.test_name (CTest does). The
environment names the binary (ZENK_BINARY), the asset tree (ZENK_DATA), the
library that makes opening the display fail (ZENK_FAIL_VIDEO) and the helper
that asks a window to close (ZENK_CLOSE_WINDOW)."""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import ctestunit  # noqa: E402
import zenksdl  # noqa: E402

# Started from a background job, this test would hand the game SIGINT ignored,
# and the game rightly keeps an ignored signal ignored. A player's terminal
# has Ctrl-C live: a Python handler of its own is reset to the default in the
# game when it starts.
signal.signal(signal.SIGINT, signal.default_int_handler)

BINARY = os.environ.get("ZENK_BINARY", "")
DATA = os.environ.get("ZENK_DATA", "")
TITLE = "AmigaOS4 ZENK  -  By the ZENK team"
CREATED = ["Map object created", "Map_sizeX: 100", "Map_sizeY: 30"]
DELETED = "Map object deleted"
# The last line of start-up: SDL has started and the frame loop comes next.
STARTED = "Loading map maps/map_01.dat"
SIGTERM_BIT = 1 << (signal.SIGTERM - 1)
# Main-thread CPU time, in clock ticks, that counts as frames having run: the
# loop runs with no pause, and on the dummy drivers a frame takes well under
# a tick.
FRAME_TICKS = 3
SKIP = ctestunit.SKIP  # for the cases that lack a tool
# A machine with no display: SDL is told to use X, and no X server is there.
NO_DISPLAY = {"SDL_VIDEODRIVER": "x11", "DISPLAY": None}
# A sound device that cannot open: SDL's disk driver, with nowhere to write.
NO_AUDIO_DEVICE = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/nonexistent/zenk-no-such-dir/audio.raw"}


def wait_for(condition, seconds=20.0, what="condition"):
    """Polls until condition() gives a true value, which it returns."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("gave up waiting for " + what)


def _collect(stream, chunks):
    for line in stream:
        chunks.append(line)


class Game:
    """One run of the game, started in `cwd` with the given environment.

    Its standard output is line buffered (stdbuf -oL), as on a terminal, so
    each line can be seen as soon as the game writes it; the lines themselves
    are the game's own."""

    def __init__(self, cwd=None, **env):
        environment = dict(os.environ)
        environment.setdefault("SDL_VIDEODRIVER", "dummy")
        environment["SDL_AUDIODRIVER"] = "dummy"
        environment.update(env)
        environment = {name: value for name, value in environment.items() if value is not None}
        self.process = subprocess.Popen(["stdbuf", "-oL", BINARY], cwd=cwd or DATA, env=environment,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.out, self.err = [], []
        self.readers = [threading.Thread(target=_collect, args=(stream, chunks), daemon=True)
                        for stream, chunks in ((self.process.stdout, self.out),
                                               (self.process.stderr, self.err))]
        for reader in self.readers:
            reader.start()
        self.started_ticks = None

    def catches_sigterm(self):
        """The game has taken SIGTERM over as a window-close request."""
        try:
            with open("/proc/%d/status" % self.process.pid) as status:
                for line in status:
                    if line.startswith("SigCgt:"):
                        return int(line.split()[1], 16) & SIGTERM_BIT
        except FileNotFoundError:
            pass
        return 0

    def main_thread_ticks(self):
        """CPU time the game's main thread has used, in clock ticks."""
        try:
            with open("/proc/%d/task/%d/stat" % (self.process.pid, self.process.pid)) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except (FileNotFoundError, ProcessLookupError):
            return None
        return int(fields[11]) + int(fields[12])

    def in_frame_loop(self):
        """Start-up is over: its last line is out, and SIGTERM is a request
        to quit rather than the end of the process."""
        return STARTED + "\n" in self.out and self.catches_sigterm()

    def wait_until_running(self):
        wait_for(lambda: self.in_frame_loop() or self.process.poll() is not None,
                 what="the game to start")
        if self.process.poll() is not None:
            raise AssertionError("the game ended at start-up: " + self.finish()[0])
        self.started_ticks = self.main_thread_ticks() or 0

    def wait_for_frames(self):
        """After start-up, the main thread does nothing but run frames."""
        wait_for(lambda: self.process.poll() is not None or
                 (self.main_thread_ticks() or 0) >= self.started_ticks + FRAME_TICKS,
                 what="frames to run")
        if self.process.poll() is not None:
            raise AssertionError("the game ended by itself: " + self.finish()[0])

    def finish(self, seconds=20):
        """Waits for the end; returns (stdout, exit status)."""
        try:
            self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            for reader in self.readers:
                reader.join()
            raise AssertionError("the game did not end; it wrote:\n" + "".join(self.out + self.err))
        for reader in self.readers:
            reader.join()
        return "".join(self.out), self.process.returncode

    def terminate(self, quit_signal=signal.SIGTERM):
        self.process.send_signal(quit_signal)
        return self.finish()


def assets_without(*missing):
    """A copy of the asset tree lacking the named top-level folders."""
    directory = tempfile.mkdtemp(prefix="zenk-assets-")
    for name in ("gfx", "maps", "sounds"):
        if name not in missing and os.path.isdir(os.path.join(DATA, name)):
            os.symlink(os.path.join(DATA, name), os.path.join(directory, name))
    return directory


class GameOutput(unittest.TestCase):
    """The game on SDL's dummy drivers: what it writes and how it ends."""

    def test_sigterm_ends_the_game_like_a_window_close_with_status_0(self):
        for quit_signal in (signal.SIGTERM, signal.SIGINT):  # SIGINT: Ctrl-C in a terminal
            with self.subTest(quit_signal.name):
                game = Game()
                game.wait_until_running()
                out, status = game.terminate(quit_signal)
                self.assertEqual(status, 0, out)
                self.assertEqual(out.splitlines(), CREATED + ["Loading map maps/map_01.dat", DELETED])

    def test_missing_assets_are_reported_only_for_the_tile_sheet(self):
        cases = [
            ("no tile sheet", ("gfx",), ["Tiles file not found, error"]),
            ("no sounds", ("sounds",), []),
            ("no tile sheet and no sounds", ("gfx", "sounds"), ["Tiles file not found, error"]),
        ]
        for what, missing, messages in cases:
            with self.subTest(what):
                directory = assets_without(*missing)
                try:
                    game = Game(cwd=directory)
                    game.wait_until_running()
                    game.wait_for_frames()  # any message a frame wrote would show
                    out, status = game.terminate()
                finally:
                    shutil.rmtree(directory)
                self.assertEqual(status, 0, out)
                self.assertEqual(out.splitlines(),
                                 CREATED + messages + ["Loading map maps/map_01.dat", DELETED])

    def test_sdl_that_cannot_start_ends_the_game_with_status_1(self):
        out, status = Game(**NO_DISPLAY).finish()
        self.assertEqual(status, 1)
        self.assertEqual(out.splitlines(), CREATED + ["SDL init failed", DELETED])

    def test_audio_device_that_cannot_open_is_a_two_line_warning_and_play_goes_on(self):
        game = Game(**NO_AUDIO_DEVICE)
        game.wait_until_running()
        out, status = game.terminate()
        self.assertEqual(status, 0, out)
        lines = out.splitlines()
        self.assertEqual(lines[:4], CREATED + ["Warning: Couldn't set 44100 Hz 16-bit audio"])
        self.assertRegex(lines[4], r"^- Reason: \S")
        self.assertEqual(lines[5:], ["Loading map maps/map_01.dat", DELETED])

    def test_display_that_cannot_open_ends_the_game_with_status_1(self):
        out, status = Game(LD_PRELOAD=os.environ["ZENK_FAIL_VIDEO"]).finish()
        self.assertEqual(status, 1, out)
        self.assertEqual(out.splitlines(), CREATED + ["SDL failed", DELETED])


def load_picture(path):
    """A picture file as rows of (r, g, b), through ImageMagick's PPM."""
    data = subprocess.run(["/usr/bin/convert", path, "-depth", "8", "ppm:-"],
                          check=True, capture_output=True).stdout
    fields = data.split(maxsplit=4)
    assert fields[0] == b"P6" and fields[3] == b"255", "unexpected picture format"
    width, height, pixels = int(fields[1]), int(fields[2]), fields[4]
    return [[tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3]) for x in range(width)]
            for y in range(height)]


def block(rows, x, y, w=32, h=32):
    return [row[x:x + w] for row in rows[y:y + h]]


def same_through_16_bits(shown, drawn):
    """Equal but for what the 5, 6 and 5 bits of the screen's red, green and
    blue lose."""
    return len(shown) == len(drawn) and all(
        len(row_s) == len(row_d) and all(abs(a - b) <= limit
                                         for p, q in zip(row_s, row_d)
                                         for a, b, limit in zip(p, q, (8, 4, 8)))
        for row_s, row_d in zip(shown, drawn))


def xtool(*args):
    return subprocess.run(list(args), capture_output=True, text=True).stdout.strip()


def start_xvfb():
    """Starts an X server of its own on a free display (Xvfb picks one and
    tells it through -displayfd, so tests running side by side never share
    one) and makes it this process's display. Without -noreset the server
    resets whenever its last client leaves, which SDL's probe of the display
    does, and the game's own connection then fails at random."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        if not select.select([read_end], [], [], 30)[0]:
            server.kill()
            raise AssertionError("Xvfb did not start")
        chunk = os.read(read_end, 16)
        if not chunk:
            raise AssertionError("Xvfb ended at start")
        number += chunk
    os.close(read_end)
    os.environ["DISPLAY"] = ":" + number.decode().strip()
    return server


class GameWindow(unittest.TestCase):
    """The game in a real X window under Xvfb."""

    @classmethod
    def setUpClass(cls):
        cls.server = start_xvfb()

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()

    def setUp(self):
        self.game = Game(SDL_VIDEODRIVER="x11")
        self.addCleanup(lambda: self.game.process.poll() is None and self.game.process.kill())

        def window():
            if self.game.process.poll() is not None:
                raise AssertionError("the game ended at start-up: " + self.game.finish()[0])
            return xtool("xdotool", "search", "--name", "^AmigaOS4 ZENK").split()[:1]
        self.window = wait_for(window, what="the game's window")[0]

    def test_window_is_448_by_320_with_the_credits_title_and_icon_caption(self):
        self.assertEqual(xtool("xdotool", "getwindowname", self.window), TITLE)
        self.assertEqual(xtool("xprop", "-id", self.window, "WM_NAME"), 'WM_NAME(STRING) = "%s"' % TITLE)
        caption = zenksdl.icon_caption()
        self.assertEqual(xtool("xprop", "-id", self.window, "WM_ICON_NAME"),
                         'WM_ICON_NAME(STRING) = "%s"' % caption if caption else zenksdl.NO_ICON_CAPTION)
        self.assertIn("Geometry: 448x320", xtool("xdotool", "getwindowgeometry", self.window))
        self.game.terminate()

    def test_window_shows_level_1_with_the_player_on_its_start_cell(self):
        with open(os.path.join(DATA, "maps", "map_01.dat")) as level_file:
            cells = [int(v) for v in level_file.read().split()]
        sheet = load_picture(os.path.join(DATA, "gfx", "tiles.bmp"))
        shot = os.path.join(tempfile.mkdtemp(prefix="zenk-shot-"), "window.png")
        self.addCleanup(shutil.rmtree, os.path.dirname(shot))
        expected = [(col, row, 4 if (col, row) == (5, 3) else cells[2 + row * cells[0] + col])
                    for row in range(10) for col in range(14)]

        def cells_not_shown():
            subprocess.run(["import", "-window", self.window, shot], check=True)
            shown = load_picture(shot)
            return [(col, row, tile) for col, row, tile in expected if 0 <= tile < 8 and
                    not same_through_16_bits(block(shown, 32 * col, 32 * row), block(sheet, 32 * tile, 0))]

        # The window exists before the first frame is presented in it; from
        # then on every frame shows the board.
        wrong = cells_not_shown()
        deadline = time.monotonic() + 20
        while wrong and time.monotonic() < deadline:
            time.sleep(0.05)
            wrong = cells_not_shown()
        self.assertEqual(wrong, [], "cells (column, row, tile) the window does not show")
        self.game.terminate()

    def test_escape_ends_the_game_with_status_0(self):
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True)
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        out, status = self.game.finish()
        self.assertEqual(status, 0, out)
        self.assertEqual(out.splitlines()[-1], DELETED)

    def test_closing_the_window_ends_the_game_with_status_0(self):
        subprocess.run([os.environ["ZENK_CLOSE_WINDOW"], self.window], check=True)
        out, status = self.game.finish()
        self.assertEqual(status, 0, out)
        self.assertEqual(out.splitlines(), CREATED + ["Loading map maps/map_01.dat", DELETED])


if __name__ == "__main__":
    if any(name.startswith("GameWindow") for name in sys.argv[1:]):
        if not all(map(shutil.which, ("Xvfb", "xdotool", "xprop", "import"))):
            print("needs Xvfb, xdotool, xprop and ImageMagick's import")
            sys.exit(SKIP)
    ctestunit.main()
