#!/bin/sh
# Builds the Debian package of the game from a finished build, the way
# debhelper would: installs the build's shared and debian components under
# /usr into the package's tree, strips the programs, lets dpkg-shlibdeps work
# out Depends and dpkg-gencontrol write the control file from debian/control
# and debian/changelog, adds md5sums and packs the tree with dpkg-deb.
# Usage: makeDeb.sh BUILD_DIR OUT_DIR
# Prints the path of the .deb it made.
set -eu
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf --one-file-system "$work"' EXIT

fail() {
    echo "makeDeb.sh: $1" >&2
    [ ! -s "$work/log" ] || cat "$work/log" >&2
    exit 1
}

# A source tree of the shape dpkg's tools expect: debian/control,
# debian/changelog and the package's files in debian/zenk.
mkdir -p "$work/src/debian"
cp "$here/debian/control" "$here/debian/changelog" "$work/src/debian/"
cd "$work/src"
root=debian/zenk

for component in shared debian; do
    DESTDIR=$work/src/$root cmake --install "$build" --prefix /usr --component $component \
        > "$work/log" 2>&1 || fail "cmake --install of $component failed"
done
for program in usr/games/zenk usr/games/zenk-solve usr/lib/games/zenk/zenk; do
    [ -f "$root/$program" ] || fail "the build installed no $program: build it first"
done

# What the package installs is owned by root (dpkg-deb sees to that), and
# readable by all; only the programs are executable.
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/games/zenk" "$root/usr/games/zenk-solve" "$root/usr/lib/games/zenk/zenk"

# As dh_strip does: no debugging symbols, no compiler notes.
binaries="$root/usr/games/zenk-solve $root/usr/lib/games/zenk/zenk"
# shellcheck disable=SC2086
strip --remove-section=.comment --remove-section=.note $binaries || fail "strip failed"

# shellcheck disable=SC2086
dpkg-shlibdeps -Tdebian/substvars $binaries > "$work/log" 2>&1 || fail "dpkg-shlibdeps failed"
mkdir -p "$root/DEBIAN"
dpkg-gencontrol -pzenk -P"$root" -Tdebian/substvars -fdebian/files > "$work/log" 2>&1 ||
    fail "dpkg-gencontrol failed"
(cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) > "$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

# Every file takes the changelog's time, so packing the same build twice
# makes the same package.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -S Timestamp)
export SOURCE_DATE_EPOCH
find "$root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
version=$(dpkg-parsechangelog -S Version)
deb=$out/zenk_${version}_$(dpkg --print-architecture).deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" > "$work/log" 2>&1 || fail "dpkg-deb failed"
echo "$deb"
