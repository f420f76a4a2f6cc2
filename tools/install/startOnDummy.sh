#!/bin/bash
# Starts an installed ZENK through its launcher on SDL's dummy drivers, waits
# for level 1 to load, asks it to quit with SIGTERM and expects status 0 from
# a game that found its assets.
# Usage: startOnDummy.sh LAUNCHER LOG
set -euo pipefail
launcher=$1
log=$2

fail() {
    echo "FAIL: $1"
    echo "--- the game's output:"
    cat "$log"
    exit 1
}

# Line buffered (stdbuf -oL), as on a terminal, so the end of start-up shows:
# level 1's line is its last, and from then on SIGTERM asks the game to quit.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy stdbuf -oL "$launcher" > "$log" 2>&1 &
game=$!
tries=0
until grep -qx "Loading map maps/map_01.dat" "$log"; do
    kill -0 "$game" 2>/dev/null || break
    tries=$((tries + 1))
    [ "$tries" -le 600 ] || { kill -KILL "$game"; fail "$launcher did not start"; }
    sleep 0.1
done
kill -TERM "$game" 2>/dev/null || true
tries=0
while kill -0 "$game" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -le 600 ] || { kill -KILL "$game"; fail "$launcher did not quit"; }
    sleep 0.1
done
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] || fail "$launcher did not quit cleanly (status $status)"
! grep -q "Tiles file not found" "$log" || fail "$launcher missed its assets"
grep -qx "Loading map maps/map_01.dat" "$log" || fail "$launcher did not load level 1"
echo "$launcher started on the dummy drivers, loaded level 1 and quit with status 0"
