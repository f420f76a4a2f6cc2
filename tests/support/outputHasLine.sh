#!/bin/sh
# Passes when COMMAND exits with status 0 and one line of its output reads
# exactly LINE. CTest's PASS_REGULAR_EXPRESSION alone would pass a command
# that printed the line and then failed.
# usage: outputHasLine.sh LINE COMMAND [ARGUMENT...]
set -eu
line=$1
shift
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
"$@" > "$out" 2>&1 || status=$?
cat "$out"
[ "$status" -eq 0 ] || { echo "FAIL: $1 exited with status $status"; exit 1; }
grep -qxF -e "$line" "$out" || { echo "FAIL: no line of the output reads: $line"; exit 1; }
