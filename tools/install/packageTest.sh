#!/bin/sh
# Builds the .deb from this build, checks its fields and contents, unpacks it
# and plays the game from the unpacked tree.
# Usage: packageTest.sh BUILD_DIR SCRIPT_DIR
set -eu
build=$1
here=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $1"
    exit 1
}

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") > "$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
set -- "$work"/out/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "cpack made no single .deb"
deb=$1

[ "$(dpkg-deb -f "$deb" Package)" = zenk ] || fail "the package is not called zenk"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "the package has no maintainer"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "the package has no description"

# Each dependency is a real Debian package: the ones the game runs on here.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl1.2debian libsdl-mixer1.2; do
    echo "$depends" | tr ',' '\n' | grep -q "^ *$needed " || fail "Depends lacks $needed: $depends"
done
echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | while read -r package; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q "install ok installed" ||
        fail "the dependency $package is not a package installed here"
done

dpkg-deb -c "$deb" > "$work/contents"
listed() {
    grep -q "^$1 root/root .* \./usr/$2\$" "$work/contents" || fail "the package lacks $2 (mode $1)"
}
listed -rwxr-xr-x bin/zenk
listed -rwxr-xr-x libexec/zenk/zenk
listed -rw-r--r-- share/games/zenk/gfx/tiles.bmp
listed -rw-r--r-- share/games/zenk/sounds/Zenk.xm
listed -rw-r--r-- share/applications/zenk.desktop
listed -rw-r--r-- share/icons/hicolor/64x64/apps/zenk.png
[ ! -e "$build/zenk-solve" ] || listed -rwxr-xr-x bin/zenk-solve
outside=$(awk '{ print $NF }' "$work/contents" | grep -v '^\./usr/' | grep -vx '\./' || true)
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"

dpkg-deb -x "$deb" "$work/root"
xvfb-run -a -s "-screen 0 640x480x24" sh "$here/playInstalled.sh" "$work/root/usr/bin/zenk" "$work/play.log"
