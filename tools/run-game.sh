#!/bin/sh
# Starts the game built in BUILD inside its asset tree, as `make run` does.
# With no display to open, a line on standard error says what to do instead;
# the game's own output stays as it is.
# usage: tools/run-game.sh BUILD
set -eu
build=$(cd "${1:-build}" && pwd)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
    echo "make run: no display here (DISPLAY is not set); try 'xvfb-run -a make run', or play on a desktop" >&2
fi
cd "$(dirname "$0")/../data" && exec "$build/zenk"
