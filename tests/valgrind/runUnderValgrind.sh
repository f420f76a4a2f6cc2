#!/bin/bash
# The real game under memcheck: start-up, a couple of seconds of frames
# (about 500 a second under memcheck on the dummy drivers) and a clean quit.
# Any memory error, or memory lost for good, fails the run.
#
# usage: runUnderValgrind.sh <game binary> <asset tree> <suppressions>
set -u
game=$1
assets=$2
suppressions=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$assets" || exit 2
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
valgrind --tool=memcheck --error-exitcode=99 \
    --leak-check=full --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect \
    --track-origins=yes --suppressions="$suppressions" --log-file="$work/memcheck.log" \
    "$game" > "$work/output" &
pid=$!

# SDL owns SIGTERM from SDL_Init on, and the mixer's audio thread starts
# after that: once there are two threads, SIGTERM is a request to quit.
for _ in $(seq 1200); do
    threads=$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    [ "${threads:-0}" -ge 2 ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
sleep 2
kill -TERM "$pid" 2>/dev/null
wait "$pid"
status=$?

cat "$work/memcheck.log"
echo "--- the game's output:"
cat "$work/output"

fail() { echo "FAILED: $*"; exit 1; }
[ "$status" -eq 99 ] && fail "memcheck found errors"
[ "$status" -eq 0 ] || fail "the game ended with status $status"
grep -q "ERROR SUMMARY: 0 errors" "$work/memcheck.log" || fail "no clean error summary"
grep -qx "Loading map maps/map_01.dat" "$work/output" || fail "level 1 was never loaded"
[ "$(tail -n 1 "$work/output")" = "Map object deleted" ] || fail "the game did not end by returning from main"
echo "memcheck clean"
