"""Plays ZENK the way a person does: the real program in a real X window,
keys pressed with xdotool, the board read back from screenshots.

The caller runs inside an X server of its own (xvfb-play.sh). Everything here
uses the standard library, the X tools (xdotool, xprop, xwininfo, xev,
ImageMagick's import and convert) and libX11 through ctypes for what no tool
does: holding the server open, switching key auto-repeat off and asking the
window to close.
"""

import collections
import ctypes
import ctypes.util
import os
import re
import subprocess
import time

def read_game_header(*path):
    """The text of one of the game's C++ headers, path under src/, found
    from here up: a fact the game keeps once is read from there."""
    folder = os.path.dirname(os.path.abspath(__file__))
    while not os.path.exists(os.path.join(folder, "src", *path)):
        parent = os.path.dirname(folder)
        if parent == folder:
            raise RuntimeError("no src/%s above %s" % ("/".join(path), __file__))
        folder = parent
    with open(os.path.join(folder, "src", *path)) as header:
        return header.read()


def read_board_size():
    """The board's columns, rows and cell pixels, from src/map/boardSize.h."""
    header = read_game_header("map", "boardSize.h")
    found = [re.search(r"constexpr int %s = (\d+);" % name, header) for name in ("boardColumns", "boardRows", "cellPixels")]
    if not all(found):
        raise RuntimeError("src/map/boardSize.h does not say the board's size")
    return tuple(int(match.group(1)) for match in found)


COLUMNS, ROWS, CELL = read_board_size()
WINDOW_WIDTH = COLUMNS * CELL
WINDOW_HEIGHT = ROWS * CELL

PIECES = (0, 1, 2, 3)
PLAYER_TILE = 4
HOLE = 5
WALL = 6
FLOOR = 7

def read_level_table():
    """The game's level table, {level: (map file name, (col, row))}, read
    from its one copy, the C++ header src/levels/levelTable.h, one row a
    line: {"map_01.dat", {5, 3}},"""
    rows = re.findall(r'^\s*\{"([^"]+)", \{(\d+), (\d+)\}\},', read_game_header("levels", "levelTable.h"), re.M)
    if not rows:
        raise RuntimeError("no level rows in src/levels/levelTable.h")
    return {n: (name, (int(col), int(row))) for n, (name, col, row) in enumerate(rows, 1)}


LEVEL_TABLE = read_level_table()
# The player's start cell of each level.
START_CELLS = {level: start for level, (_, start) in LEVEL_TABLE.items()}
LAST_LEVEL = len(LEVEL_TABLE)

STEPS = {"U": (0, -1), "D": (0, 1), "L": (-1, 0), "R": (1, 0)}
ARROW_KEYS = {"U": "Up", "D": "Down", "L": "Left", "R": "Right"}

CONVERT = "/usr/bin/convert"  # ImageMagick's; another "convert" may come first on PATH
IMPORT = "/usr/bin/import"

# ---------------------------------------------------------------------------
# The rules, as a board that knows what one step does.

MERGE_OUTCOMES = ("merge-wall", "merge-away", "merge-choice")
RESTART_OUTCOMES = ("collide", "hole")


def push_outcome(kind, beyond):
    """What a pushed piece of `kind` does against the cell value `beyond`."""
    if beyond in PIECES:
        if beyond != kind:
            return "collide"
        return {0: "merge-wall", 1: "merge-away", 2: "merge-choice", 3: "merge-away"}[kind]
    if beyond == HOLE:
        return "fill" if kind == 1 else "sink"
    if beyond == FLOOR:
        return "slide"
    return "blocked"


def step_outcome(ahead, beyond):
    """What a step does when the cell ahead of the player holds `ahead` and
    the one after it `beyond` (WALL beyond the grid's edge)."""
    if ahead in PIECES:
        return push_outcome(ahead, beyond)
    if ahead == HOLE:
        return "hole"
    if ahead == WALL:
        return "wall"
    return "walk"


def after_push(outcome, kind, choice):
    """What the cell beyond a pushed piece of `kind` holds after `outcome`;
    `choice` is the kind picked at a merge by choice."""
    return {"slide": kind, "sink": HOLE, "fill": FLOOR, "merge-wall": WALL,
            "merge-away": FLOOR, "merge-choice": choice}[outcome]


def read_map(path):
    """The sizes and cell values of a map file: whitespace-separated integers."""
    with open(path) as f:
        numbers = [int(word) for word in f.read().split()]
    size_x, size_y = numbers[0], numbers[1]
    cells = numbers[2:2 + size_x * size_y]
    if (size_x, size_y) != (COLUMNS, ROWS) or len(cells) != COLUMNS * ROWS:
        raise ValueError("%s is not a %d x %d map" % (path, COLUMNS, ROWS))
    return cells


def map_path(data_dir, level):
    return os.path.join(data_dir, "maps", LEVEL_TABLE[level][0])


class Board:
    """The grid and the player's cell; the player is not stored in the grid."""

    def __init__(self, cells, col, row):
        self.cells = list(cells)
        self.col = col
        self.row = row
        self.start = (tuple(cells), col, row)

    @classmethod
    def level(cls, data_dir, level):
        col, row = START_CELLS[level]
        return cls(read_map(map_path(data_dir, level)), col, row)

    def copy(self):
        other = Board(self.start[0], self.start[1], self.start[2])
        other.cells = list(self.cells)
        other.col, other.row = self.col, self.row
        return other

    def key(self):
        return (tuple(self.cells), self.col, self.row)

    def get(self, col, row):
        if 0 <= col < COLUMNS and 0 <= row < ROWS:
            return self.cells[col + row * COLUMNS]
        return WALL

    def set(self, col, row, value):
        self.cells[col + row * COLUMNS] = value

    def restart(self):
        cells, self.col, self.row = self.start
        self.cells = list(cells)

    def solved(self):
        return not any(value in PIECES for value in self.cells)

    def outcome(self, direction):
        """What a step in `direction` would do, without doing it."""
        dc, dr = STEPS[direction]
        return step_outcome(self.get(self.col + dc, self.row + dr),
                            self.get(self.col + 2 * dc, self.row + 2 * dr))

    def step(self, direction, choice=None):
        """Makes one step and returns its outcome. A merge by choice leaves the
        merged cell holding 2 unless `choice` is given."""
        outcome = self.outcome(direction)
        dc, dr = STEPS[direction]
        near = (self.col + dc, self.row + dr)
        far = (self.col + 2 * dc, self.row + 2 * dr)
        if outcome in RESTART_OUTCOMES:
            self.restart()
            return outcome
        if outcome in ("wall", "blocked"):
            return outcome
        if outcome != "walk":
            kind = self.get(*near)
            self.set(near[0], near[1], FLOOR)
            self.set(far[0], far[1], after_push(outcome, kind, 2 if choice is None else choice))
        self.col, self.row = near
        return outcome

    def screen(self):
        """The 140 tile numbers a frame shows: the cells, the player over its own."""
        shown = list(self.cells)
        shown[self.col + self.row * COLUMNS] = PLAYER_TILE
        return shown

    def could_happen(self, outcome):
        """False when the pieces and holes on the board rule the outcome out."""
        count = collections.Counter(self.cells)
        kinds = [kind for kind in PIECES if count[kind]]
        return {
            "sink": count[HOLE] and (count[0] or count[2] or count[3]),
            "fill": count[HOLE] and count[1],
            "hole": count[HOLE],
            "merge-wall": count[0] >= 2,
            "merge-away": count[1] >= 2 or count[3] >= 2,
            "merge-choice": count[2] >= 2,
            "collide": len(kinds) >= 2,
        }.get(outcome, bool(kinds) or outcome in ("walk", "wall"))

    def find(self, wanted, max_states=50000):
        """The shortest list of steps from here whose last step has an outcome
        in `wanted` and leaves the level unsolved, or None. A step that
        restarts the level or solves it ends a line of search, since the game
        leaves the position there."""
        if not any(self.could_happen(outcome) for outcome in wanted):
            return None
        seen = {self.key()}
        queue = collections.deque([(self, [])])
        while queue and len(seen) < max_states:
            board, path = queue.popleft()
            for direction in "UDLR":
                outcome = board.outcome(direction)
                if outcome in wanted:
                    last = board.copy()
                    last.step(direction, 2)
                    if not last.solved():  # the level must stay to be looked at
                        return path + [direction]
                if outcome in RESTART_OUTCOMES or outcome in ("wall", "blocked"):
                    continue
                after = board.copy()
                after.step(direction, 2)
                if after.solved() or after.key() in seen:
                    continue
                seen.add(after.key())
                queue.append((after, path + [direction]))
        return None


def parse_moves(line):
    """The solver's moves line as (direction, kind or None) pairs."""
    moves = []
    for ch in line.strip():
        if ch in STEPS:
            moves.append((ch, None))
        elif ch in "0123" and moves and moves[-1][1] is None:
            moves[-1] = (moves[-1][0], int(ch))
        else:
            raise ValueError("unexpected %r in the moves line %r" % (ch, line))
    return moves


def solve(solver, data_dir, level):
    if not solver:
        raise RuntimeError("level %d needs the solver, and none was given (--solver)" % level)
    col, row = START_CELLS[level]
    result = subprocess.run([solver, "--moves", map_path(data_dir, level), str(col), str(row)],
                            capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise RuntimeError("zenk-solve failed on level %d: %s" % (level, result.stderr.strip()))
    return parse_moves(result.stdout)


def format_grid(grid, other=None):
    """A grid as text; with `other`, cells that differ are marked."""
    lines = []
    for row in range(ROWS):
        cells = []
        for col in range(COLUMNS):
            value = grid[col + row * COLUMNS]
            text = "?" if value is None else str(value)
            if other is not None and other[col + row * COLUMNS] != value:
                text += "*"
            cells.append(text.rjust(3))
        lines.append("".join(cells))
    return "\n".join(lines)

# ---------------------------------------------------------------------------
# Pictures: the tile sheet and screenshots, as 8-bit RGB.


def read_ppm(data):
    """Width, height and RGB bytes of a binary PPM with a maxval of 255."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + width * height * 3]
    if len(pixels) != width * height * 3:
        raise ValueError("PPM data is short")
    return width, height, pixels


# The window is 16 bits deep, so its colours reach the screen with 5 bits of
# red and blue and 6 of green. Keeping the top 5 bits of every channel makes
# the sheet's colours and the screen's compare equal, whatever depth the
# sheet was saved in.
QUANTISE = bytes(value & 0xF8 for value in range(256))


def cell_bytes(pixels, stride, x, y):
    return b"".join(pixels[(y + line) * stride + x * 3:(y + line) * stride + (x + CELL) * 3]
                    for line in range(CELL))


class TileMatcher:
    """Tells which tile of the sheet a 32 x 32 piece of screen shows."""

    def __init__(self, sheet_path, tile_count=8):
        data = subprocess.run([CONVERT, sheet_path, "-depth", "8", "ppm:-"],
                              capture_output=True, check=True, timeout=60).stdout
        width, height, pixels = read_ppm(data)
        if width < tile_count * CELL or height < CELL:
            raise ValueError("%s is %d x %d, too small for %d tiles"
                             % (sheet_path, width, height, tile_count))
        pixels = pixels.translate(QUANTISE)
        self.tiles = [cell_bytes(pixels, width * 3, n * CELL, 0) for n in range(tile_count)]
        self.exact = {}
        for n, tile in enumerate(self.tiles):
            if tile in self.exact:
                raise ValueError("tiles %d and %d look the same" % (self.exact[tile], n))
            self.exact[tile] = n

    def nearest(self, cell):
        """The tile a cell is closest to, for a cell whose colours are off by a
        little; None when it is not close to any."""
        best, best_distance = None, None
        for n, tile in enumerate(self.tiles):
            distance = sum(abs(a - b) for a, b in zip(cell[::7], tile[::7]))
            if best_distance is None or distance < best_distance:
                best, best_distance = n, distance
        samples = len(cell[::7])
        return best if best_distance <= samples * 8 else None

    def grid(self, width, height, pixels):
        """The 140 tile numbers of a picture of the board (None where no tile
        matches)."""
        if width < WINDOW_WIDTH or height < WINDOW_HEIGHT:
            raise ValueError("a %d x %d picture cannot hold the board" % (width, height))
        pixels = pixels.translate(QUANTISE)
        shown = []
        for row in range(ROWS):
            for col in range(COLUMNS):
                cell = cell_bytes(pixels, width * 3, col * CELL, row * CELL)
                n = self.exact.get(cell)
                shown.append(n if n is not None else self.nearest(cell))
        return shown

# ---------------------------------------------------------------------------
# The X server: a few calls to libX11 that no command-line tool makes.


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def _xlib():
    lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    lib.XAutoRepeatOff.argtypes = [ctypes.c_void_p]
    lib.XInternAtom.restype = ctypes.c_ulong
    lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    return lib


def _with_display(action):
    lib = _xlib()
    display = lib.XOpenDisplay(None)
    if not display:
        raise RuntimeError("cannot open the X display %r" % os.environ.get("DISPLAY"))
    try:
        action(lib, display)
        lib.XSync(display, 0)
    finally:
        lib.XCloseDisplay(display)


_held_display = None


def hold_server():
    """Keeps one connection to the X server open from here on. A server whose
    last client leaves starts afresh, refusing connections meanwhile and
    forgetting its keyboard settings; this one never becomes empty."""
    global _held_display
    if _held_display is None:
        _held_display = _xlib().XOpenDisplay(None)
        if not _held_display:
            raise RuntimeError("cannot open the X display %r" % os.environ.get("DISPLAY"))


def key_repeat_off():
    """A key held down must stay one press: no auto-repeat on this server."""
    _with_display(lambda lib, display: lib.XAutoRepeatOff(display))


def ask_window_to_close(window):
    """What a window manager's close button does: send WM_DELETE_WINDOW."""
    def send(lib, display):
        event = _Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = lib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = lib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        lib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    _with_display(send)

# ---------------------------------------------------------------------------
# The game as a running program.


def run_tool(*args, timeout=30):
    return subprocess.run(list(args), capture_output=True, text=True, timeout=timeout)


class GameError(AssertionError):
    pass


class Game:
    """One run of the game in the X server of $DISPLAY, with the data tree as
    its current directory."""

    def __init__(self, program, data_dir, out_dir, name="zenk"):
        self.program = program
        self.data_dir = data_dir
        self.out_dir = out_dir
        self.name = name
        self.tiles = TileMatcher(os.path.join(data_dir, "gfx", "tiles.bmp"))
        self.process = None
        self.window = None
        self._sent = None
        self.watchers = []
        self.events_path = None
        self.keys = []  # (seconds since start, key) of every press, for reports
        self.last_picture = None
        self.stdout_path = os.path.join(out_dir, name + ".stdout")

    # -- start and end ------------------------------------------------------

    def start(self, timeout=30):
        hold_server()
        key_repeat_off()
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.started = time.monotonic()
        self.stdout_file = open(self.stdout_path, "w")
        self.process = subprocess.Popen([self.program], cwd=self.data_dir, env=env,
                                        stdin=subprocess.DEVNULL, stdout=self.stdout_file,
                                        stderr=subprocess.STDOUT)
        self.window = self._wait_for_window(timeout)
        self._watch_events()
        self._focus()
        return self.window

    def _watch_events(self):
        """Records what X delivers to the window, for the report of a
        failure: a key the game saw that the test did not send shows up
        there. Only the top-level window is watched, where the game itself
        takes its keys: a client listening on the child window would be
        handed the keys instead of the game."""
        self.events_path = os.path.join(self.out_dir, self.name + ".xev")
        self.events_file = open(self.events_path, "w")
        self.watchers.append(subprocess.Popen(
            ["stdbuf", "-oL", "xev", "-id", str(self.window), "-event", "keyboard",
             "-event", "focus", "-event", "structure"], stdin=subprocess.DEVNULL,
            stdout=self.events_file, stderr=subprocess.DEVNULL))

    def _wait_for_window(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self._check_running()
            found = run_tool("xdotool", "search", "--name", "ZENK")
            ids = [int(line) for line in found.stdout.split()]
            if len(ids) > 1:
                raise GameError("%d ZENK windows on display %s: the keys would not be"
                                " ours alone" % (len(ids), os.environ.get("DISPLAY")))
            if ids:
                return ids[0]
            time.sleep(0.05)
        raise GameError("no ZENK window appeared within %d s" % timeout)

    def _focus(self):
        run_tool("xdotool", "windowfocus", str(self.window))
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            focus = run_tool("xdotool", "getwindowfocus").stdout.strip()
            if focus == str(self.window):
                self._mark()  # the focus change reaches the game as events
                self.settle()
                return
            time.sleep(0.02)
        raise GameError("the ZENK window did not take the keyboard focus")

    def _check_running(self):
        if self.process.poll() is not None:
            raise GameError("the game ended with status %d; its output:\n%s"
                            % (self.process.returncode, self.output()))

    def wait_exit(self, timeout=20):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise GameError("the game was still running %d s later" % timeout)

    def stop(self):
        """Ends the run, if it is still going, and closes its output."""
        for watcher in self.watchers:
            watcher.terminate()
            watcher.wait(10)
        self.watchers = []
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()  # the game takes this as a request to quit
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(10)
        if self.process is not None:
            self.stdout_file.close()

    def output(self):
        self.stdout_file.flush()
        with open(self.stdout_path) as f:
            return f.read()

    # -- the window ---------------------------------------------------------

    def title(self):
        return run_tool("xdotool", "getwindowname", str(self.window)).stdout.rstrip("\n")

    def property(self, name):
        """The text of a window property as xprop prints it after ' = '."""
        line = run_tool("xprop", "-id", str(self.window), name).stdout.strip()
        return line.split(" = ", 1)[1] if " = " in line else line

    def size(self):
        info = run_tool("xwininfo", "-id", str(self.window)).stdout
        fields = dict(line.strip().split(":", 1) for line in info.splitlines()
                      if line.strip().startswith(("Width:", "Height:")))
        return int(fields["Width"]), int(fields["Height"])

    # -- keys ---------------------------------------------------------------

    def _cpu_ticks(self):
        """CPU time of the game's main thread, in clock ticks."""
        path = "/proc/%d/task/%d/stat" % (self.process.pid, self.process.pid)
        try:
            with open(path) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            return None
        return int(fields[11]) + int(fields[12])

    def _mark(self):
        """Notes that an event has just been sent to the game."""
        self._sent = (self._cpu_ticks(), time.monotonic())

    def settle(self, ticks=2, timeout=10):
        """Waits until the game's main thread has run for a few clock ticks
        since the last key event was sent, and so through many frames, each
        of which takes every queued event: the game has seen that event."""
        if self._sent is None:
            return
        first, begin = self._sent
        while True:
            now = self._cpu_ticks()
            if now is None or first is None or self.process.poll() is not None:
                return  # the game has ended
            waited = time.monotonic() - begin
            if now - first >= ticks:
                self._sent = None
                return
            if waited > timeout:
                raise GameError("the game did not run for %d s" % timeout)
            time.sleep(0.005)

    def press(self, key):
        """One press of a key: down, held until the game has taken it, up.
        Nothing else reaches the window meanwhile, so an arrow makes one step.
        The release is left for the game to take while the caller looks at
        the screen; the next press waits for it."""
        self._check_running()
        self.settle()
        self.keys.append((time.monotonic() - self.started, key))
        run_tool("xdotool", "keydown", key)
        self._mark()
        self.settle()
        run_tool("xdotool", "keyup", key)
        self._mark()

    # -- the screen ---------------------------------------------------------

    def picture(self):
        result = subprocess.run([IMPORT, "-silent", "-window", str(self.window),
                                 "-depth", "8", "ppm:-"], capture_output=True, timeout=30)
        if result.returncode != 0:
            raise GameError("import failed: " + result.stderr.decode(errors="replace"))
        self.last_picture = result.stdout
        return read_ppm(result.stdout)

    def screen(self):
        """The tile numbers the window shows now, 140 of them."""
        return self.tiles.grid(*self.picture())

    def wait_screen(self, expected, what, timeout=20):
        """Polls the window until it shows `expected`; fails with both grids and
        a saved screenshot when it does not."""
        deadline = time.monotonic() + timeout
        shown = None
        while True:
            shown = self.screen()
            if shown == list(expected):
                return
            if time.monotonic() > deadline:
                break
            self._check_running()
            time.sleep(0.01)
        saved = self.save_picture(what)
        keys = " ".join("%.2f:%s" % press for press in self.keys[-12:])
        raise GameError("%s: the window does not show the expected board.\n"
                        "expected:\n%s\nshown (* differs):\n%s\nscreenshot: %s\n"
                        "last keys pressed (seconds:key): %s\nX events: %s"
                        % (what, format_grid(expected), format_grid(shown, expected), saved,
                           keys, self.events_path))

    def save_picture(self, what):
        if not self.last_picture:
            return "none"
        safe = "".join(ch if ch.isalnum() else "_" for ch in what)[:60]
        path = os.path.join(self.out_dir, "%s-%s.png" % (self.name, safe))
        subprocess.run([CONVERT, "ppm:-", path], input=self.last_picture, timeout=30)
        return path
