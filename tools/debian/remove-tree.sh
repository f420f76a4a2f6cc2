#!/bin/sh
# Removes a directory tree that may have had file systems mounted under it
# (a Debian tree while a command ran in it): only when /proc/mounts lists
# nothing at or under it, and never across into another file system.
# usage: tools/debian/remove-tree.sh DIR
set -eu
# Nothing to do for a tree not made yet, whose parent may not exist either
# (readlink -f gives nothing then).
[ -e "$1" ] || exit 0
dir=$(readlink -f "$1")
if awk -v dir="$dir" '$2 == dir || index($2, dir "/") == 1 { found = 1 } END { exit !found }' /proc/mounts; then
    echo "remove-tree.sh: something is still mounted under $dir; not removing it" >&2
    exit 1
fi
rm -rf --one-file-system "$dir"
