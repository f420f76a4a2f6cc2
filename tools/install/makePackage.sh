#!/bin/bash
# Builds ZENK's Debian packages with dpkg-buildpackage, from a copy of this
# checkout in a scratch folder, so that the build leaves nothing in the
# checkout: the files git tracks or would track (all but the build folders
# where there is no git), as they are now, committed or not.
# Leaves the source package (.dsc and .tar.xz), the binary packages, the
# .buildinfo and the .changes in OUT_DIR, emptied first, and prints their
# paths, one a line; the build's own output goes to standard error.
# JOBS (2 unless set) is how many jobs the build runs at once.
# Usage: makePackage.sh OUT_DIR
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf --one-file-system "$1"
mkdir -p "$1"
out=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf --one-file-system "$work"' EXIT

# The checkout's files, relative to its top, each ending in a NUL; what lies
# in OUT_DIR is never copied.
sources() {
    if git -C "$top" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
        git -C "$top" ls-files -z --cached --others --exclude-standard
    else
        (cd "$top" && find . -path './build*' -prune -o \( -type f -o -type l \) -printf '%P\0')
    fi
}
inOut=${out#"$top"/}
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
copy=$work/zenk-$version
mkdir "$copy"
sources > "$work/files"
while IFS= read -r -d '' file; do
    # A tracked file deleted and not yet committed is left out.
    if [ -e "$top/$file" ] || [ -L "$top/$file" ]; then
        case $file in "$inOut"/*) continue ;; esac
        printf '%s\0' "$file"
    fi
done < "$work/files" > "$work/copied"
tar -C "$top" --null -T "$work/copied" -cf - | tar -xf - -C "$copy"

options=${DEB_BUILD_OPTIONS:-}
case " $options " in
*" parallel="*) ;;
*) options="${options:+$options }parallel=${JOBS:-2}" ;;
esac
(cd "$copy" && DEB_BUILD_OPTIONS=$options dpkg-buildpackage -us -uc) >&2

rm -rf --one-file-system "$copy"
find "$work" -mindepth 1 -maxdepth 1 -type f -name 'zenk*_*' -exec mv -t "$out" {} +
echo "== the packages, in $out:" >&2
find "$out" -type f | LC_ALL=C sort
