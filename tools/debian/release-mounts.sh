#!/bin/bash
# Unmounts whatever /proc/mounts lists under a directory (not the directory
# itself), deepest first, naming each. tree.sh calls it while it holds the
# tree's lock: a mount found then was left by a run stopped before its trap
# could unmount (a machine halted part way), and would make the new run's
# mounts fail.
# usage: tools/debian/release-mounts.sh DIR
set -euo pipefail
[ -e "$1" ] || exit 0
dir=$(readlink -f "$1")
awk -v dir="$dir" 'index($2, dir "/") == 1 { print $2 }' /proc/mounts |
    sort -r | while read -r left; do
        echo "release-mounts.sh: unmounting $left, left mounted by an earlier run"
        umount -l "$left"
    done
