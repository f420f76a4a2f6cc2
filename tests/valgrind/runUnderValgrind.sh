#!/bin/bash
# The real game under memcheck: start-up, half a second of the main thread's
# CPU time in frames (a few hundred of them under memcheck on the dummy
# drivers) and a clean quit. Any memory error, or memory lost for good, fails
# the run.
#
# usage: runUnderValgrind.sh <game binary> <asset tree> <suppressions>
set -euo pipefail
game=$1
assets=$2
suppressions=$3

work=$(mktemp -d)
trap 'rm -rf --one-file-system "$work"' EXIT

cd "$assets" || exit 2
# stdbuf -oL: the game's lines reach the file as it writes them, as on a
# terminal, so the end of start-up can be seen.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy stdbuf -oL \
valgrind --tool=memcheck --error-exitcode=99 \
    --leak-check=full --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect \
    --track-origins=yes --suppressions="$suppressions" --log-file="$work/memcheck.log" \
    "$game" > "$work/output" &
pid=$!

# CPU time of the game's main thread, in clock ticks (proc(5), fields 14
# and 15, counted after the name in brackets); nothing once it has ended.
ticks() {
    local stat
    stat=$(cat "/proc/$pid/task/$pid/stat" 2>/dev/null) || return 0
    echo "${stat##*) }" | awk '{ print $12 + $13 }'
}

# Waits, for at most two minutes, until the command given succeeds; fails
# the run if the game ends first.
await() {
    what=$1
    shift
    for _ in $(seq 1200); do
        "$@" && return 0
        kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; cat "$work/output"; echo "FAILED: the game ended before $what"; exit 1; }
        sleep 0.1
    done
    kill -KILL "$pid"
    cat "$work/output"
    echo "FAILED: gave up waiting for $what"
    exit 1
}

# Level 1's line is the last of start-up: the game has long caught SIGTERM
# as a request to quit. From here on the main thread runs nothing but
# frames, with no pause between them.
await "start-up to end" grep -qx "Loading map maps/map_01.dat" "$work/output"
started=$(ticks)
frames_ran() { local now; now=$(ticks); [ -n "$now" ] && [ "$now" -ge $((started + 50)) ]; }
await "frames to run" frames_ran
kill -TERM "$pid"
status=0
wait "$pid" || status=$?

cat "$work/memcheck.log"
echo "--- the game's output:"
cat "$work/output"

fail() { echo "FAILED: $*"; exit 1; }
[ "$status" -ne 99 ] || fail "memcheck found errors"
[ "$status" -eq 0 ] || fail "the game ended with status $status"
grep -q "ERROR SUMMARY: 0 errors" "$work/memcheck.log" || fail "no clean error summary"
grep -qx "Loading map maps/map_01.dat" "$work/output" || fail "level 1 was never loaded"
[ "$(tail -n 1 "$work/output")" = "Map object deleted" ] || fail "the game did not end by returning from main"
echo "memcheck clean"
