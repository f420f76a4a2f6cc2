#!/bin/bash
# Runs `make TARGET` (test by default) on a copy of this checkout inside a
# Debian tree of the given release, which tree.sh makes on first use and
# keeps. The copy holds the checkout's files as they are now, committed or
# not, and is made afresh each run, so nothing of an earlier run is reused
# but the tree and the packages installed into it.
# usage: bash tools/debian/test-in-tree.sh SUITE TREE [TARGET...]
# A pipe that fails part way fails the run (pipefail), where a copy with
# files missing would otherwise go on to be tested.
set -euo pipefail
suite=$1
tree=$2
shift 2
[ $# -gt 0 ] || set -- test
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)

# The tree's lock is held for the whole run, copy included, so that a second
# run waits rather than replacing the copy under the first (tree.sh takes the
# same lock, and knows it is held).
lock="$tree.lock"
if [ "${ZENK_TREE_LOCK:-}" != "$lock" ]; then
    mkdir -p "$(dirname "$tree")"
    exec env ZENK_TREE_LOCK="$lock" flock "$lock" bash "$0" "$suite" "$tree" "$@"
fi

# tree.sh makes the tree; a first call with a harmless command does that.
sh "$here/tree.sh" "$suite" "$tree" true

copy="$tree/root/zenk"
sh "$here/remove-tree.sh" "$copy"
mkdir -p "$copy"
(cd "$top" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do if [ -e "$f" ]; then printf "%s\0" "$f"; fi; done' sh |
    tar --null -T - -cf -) | tar -xf - -C "$copy"

echo "== make $* on Debian $suite"
exec sh "$here/tree.sh" "$suite" "$tree" sh -c 'cd /root/zenk && make "$@"' sh "$@"
