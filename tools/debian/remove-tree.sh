#!/bin/sh
# Removes a directory tree that may have had file systems mounted under it
# (a Debian tree while a command ran in it): only when /proc/mounts lists
# nothing at or under it, and never across into another file system.
# usage: tools/debian/remove-tree.sh DIR
set -eu
dir=$(readlink -f "$1")
[ -e "$dir" ] || exit 0
if awk -v dir="$dir" '$2 == dir || index($2, dir "/") == 1 { found = 1 } END { exit !found }' /proc/mounts; then
    echo "remove-tree.sh: something is still mounted under $dir; not removing it" >&2
    exit 1
fi
rm -rf --one-file-system "$dir"
