#!/bin/sh
# Plays an installed ZENK briefly on the X server this runs in: starts it
# through its launcher, waits for the window, presses Escape, and expects
# status 0 from a game that found its assets.
# Usage (inside xvfb-run): playInstalled.sh LAUNCHER LOG
set -u
launcher=$1
log=$2

fail() {
    echo "$1"
    echo "--- the game's output:"
    cat "$log"
    exit 1
}

SDL_AUDIODRIVER=dummy "$launcher" > "$log" 2>&1 &
game=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name ZENK | head -n 1)
if [ -z "$window" ]; then
    kill "$game" 2>/dev/null
    fail "no ZENK window appeared"
fi
timeout 10 xdotool windowfocus --sync "$window" || fail "could not give the window the focus"
timeout 10 xdotool key Escape || fail "could not press Escape"

tries=0
while kill -0 "$game" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ]; then
        kill "$game"
        fail "Escape did not end the game"
    fi
    sleep 0.1
done
wait "$game"
status=$?

[ "$status" -eq 0 ] || fail "the game ended with status $status"
grep -q "Tiles file not found" "$log" && fail "the game did not find its tile sheet"
grep -qx "Loading map maps/map_01.dat" "$log" || fail "the game did not load level 1"
echo "window $window appeared; Escape ended the game with status 0"
