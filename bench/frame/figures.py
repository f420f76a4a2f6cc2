#!/usr/bin/python3
"""The figures that wall-clock benchmarks cannot give steadily.

Instructions per frame: zenk-frame-bench draws a fixed number of frames of
each variant under callgrind, collecting only inside the frame loop, and
the count is divided by the frames.  The same binary gives the same count
on every run, so these ratios are the ones to compare across changes.

Start-up instructions: one whole run of the start-up to the first frame
(and the exit after it) under callgrind, with the dynamic loader's share:
a figure that a busy machine does not blur.

Memory: the game runs for about a second on the dummy drivers and is then
sent SIGTERM, which SDL turns into a quit; /usr/bin/time -v reports its peak
resident memory.  A program that only starts SDL the same way
(zenk-sdl-baseline) gives SDL's own share.

Usage: figures.py [--build BUILD] [--frames N] [--seconds S]
"""

import argparse
import os
import tempfile
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
FLOOR = "displayFormat"
SHIPPED_AIM = 1.10        # shipped sheet against the floor
MEMORY_AIM_KIB = 16 * 1024  # resident memory beyond SDL's own


def dummy_env():
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "dummy")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    return env


def variant_names(bench):
    """The frame variants, as the benchmark program lists them."""
    out = subprocess.run([bench, "--frames=0"], capture_output=True,
                         text=True, env=dummy_env()).stdout
    found = re.search(r"--variant=(\S+)", out)
    if not found:
        raise SystemExit("figures: %s lists no variants" % bench)
    return found.group(1).split("|")


def instructions(bench, variant, frames):
    result = subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
         "--toggle-collect=zenkbench::runFrames*", bench,
         "--frames=%d" % frames, "--variant=" + variant],
        capture_output=True, text=True, env=dummy_env())
    found = re.search(r"Collected\s*:\s*(\d+)", result.stderr)
    if result.returncode != 0 or not found:
        raise SystemExit("figures: callgrind run of %s failed:\n%s"
                         % (variant, result.stderr[-2000:]))
    return int(found.group(1)) / frames


def startup_instructions(bench):
    """Instructions of a fresh process from exec to its exit after the first
    frame, and those spent in the dynamic loader's start (_dl_start)."""
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "callgrind.out")
        result = subprocess.run(
            ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
             bench, "--first-frame-fd=2"],
            capture_output=True, env=dummy_env())
        stderr = result.stderr.decode(errors="replace")
        total = re.search(r"Collected\s*:\s*(\d+)", stderr)
        if result.returncode != 0 or not total:
            raise SystemExit("figures: callgrind run of the start-up failed:\n"
                             + stderr[-2000:])
        annotated = subprocess.run(
            ["callgrind_annotate", "--inclusive=yes", out],
            capture_output=True).stdout.decode(errors="replace")
    loader = re.search(r"^\s*([\d,]+) .*:_dl_start ", annotated, re.M)
    return int(total.group(1)), int(loader.group(1).replace(",", "")) if loader else 0


def peak_memory(command, seconds, cwd):
    """Peak resident KiB of `command` run for `seconds` and then sent
    SIGTERM; also its exit status, which is 0 when it quit cleanly."""
    result = subprocess.run(
        ["/usr/bin/time", "-v", "timeout", "--preserve-status", "-s", "TERM",
         str(seconds)] + command,
        capture_output=True, text=True, cwd=cwd, env=dummy_env())
    peak = re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr)
    status = re.search(r"Exit status: (\d+)", result.stderr)
    if not peak or not status:
        raise SystemExit("figures: /usr/bin/time gave no figures for %s:\n%s"
                         % (command[0], result.stderr[-2000:]))
    return int(peak.group(1)), int(status.group(1))


def verdict(met):
    return "met" if met else "NOT met"


def report_instructions(build, frames):
    bench = os.path.join(build, "bench", "frame", "zenk-frame-bench")
    if not shutil.which("valgrind"):
        print("Instructions per frame: valgrind is not installed, skipped")
        return True
    counts = {v: instructions(bench, v, frames) for v in variant_names(bench)}
    print("Instructions per frame (callgrind, %d frames each)" % frames)
    for variant, count in counts.items():
        ratio = count / counts[FLOOR]
        line = "  %-15s %10.0f  %5.2f x floor" % (variant, count, ratio)
        if variant == "shipped":
            line += "  [aim <= %.2f: %s]" % (SHIPPED_AIM,
                                            verdict(ratio <= SHIPPED_AIM))
        print(line)
    total, loader = startup_instructions(bench)
    print("Instructions from exec to the first frame and exit: %.1f M,"
          " of which %.1f M (%d%%) in the dynamic loader"
          % (total / 1e6, loader / 1e6, round(100 * loader / total)))
    return counts["shipped"] / counts[FLOOR] <= SHIPPED_AIM


def report_memory(build, seconds):
    if not os.path.exists("/usr/bin/time"):
        print("Memory: /usr/bin/time is missing (Debian package 'time'), skipped")
        return True
    data = os.path.join(ROOT, "data")
    game, game_status = peak_memory([os.path.join(build, "zenk")], seconds, data)
    sdl, sdl_status = peak_memory(
        [os.path.join(build, "bench", "frame", "zenk-sdl-baseline")],
        seconds, data)
    beyond = game - sdl
    print("Peak resident memory (%g s, then SIGTERM)" % seconds)
    print("  game            %6.1f MiB  exit status %d" % (game / 1024, game_status))
    print("  SDL alone       %6.1f MiB  exit status %d" % (sdl / 1024, sdl_status))
    print("  game beyond SDL %6.1f MiB  [aim < %d MiB: %s]"
          % (beyond / 1024, MEMORY_AIM_KIB // 1024,
             verdict(beyond < MEMORY_AIM_KIB)))
    return beyond < MEMORY_AIM_KIB and game_status == 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--frames", type=int, default=100)
    parser.add_argument("--seconds", type=float, default=1.0)
    args = parser.parse_args(argv)
    build = os.path.abspath(args.build)
    frames_ok = report_instructions(build, args.frames)
    memory_ok = report_memory(build, args.seconds)
    return 0 if frames_ok and memory_ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
