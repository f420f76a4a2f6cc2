#!/bin/bash
# Installs the build into a temporary prefix, checks what went where, moves
# the whole prefix and plays the game from its new place.
# Usage: installTest.sh BUILD_DIR INSTALL_DIR
# (INSTALL_DIR: tools/install)
# A pipe fails when any part of it does (pipefail): a find that fails
# leaves no list for the checks to pass on.
set -euo pipefail
build=$1
here=$2
tests=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf --one-file-system "$work"' EXIT

fail() {
    echo "FAIL: $1"
    exit 1
}

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" || fail "cmake --install failed"

while read -r file; do
    case $file in
    "$work/prefix"/*) ;;
    *) fail "installed outside the prefix: $file" ;;
    esac
done < "$build/install_manifest.txt"

cd "$work/prefix"
for program in bin/zenk libexec/zenk/zenk; do
    [ -x "$program" ] || fail "$program is missing or not executable"
done
[ ! -e "$build/zenk-solve" ] || [ -x bin/zenk-solve ] || fail "bin/zenk-solve is missing"
# Debian's layout of games is the package's alone.
for packageOnly in games lib/games share/doc; do
    [ ! -e "$packageOnly" ] || fail "$packageOnly is installed outside the package"
done
for file in share/man/man6/zenk.6.gz share/metainfo/example.zenk.zenk.metainfo.xml; do
    [ -f "$file" ] || fail "$file is missing"
done

# Every asset, byte for byte, and nothing else.
(cd "$source/data" && find . -type f \( -name '*.bmp' -o -name '*.dat' -o -name '*.xm' -o -name '*.wav' -o -path './levels/*.txt' \) | sort) > "$work/expected"
(cd share/games/zenk && find . -type f | sort) > "$work/installed"
diff -u "$work/expected" "$work/installed" || fail "the installed assets differ from data/"
while read -r asset; do
    cmp -s "$source/data/$asset" "share/games/zenk/$asset" || fail "$asset differs from data/"
done < "$work/expected"
grep -qx "./gfx/tiles.bmp" "$work/installed" || fail "no tile sheet installed"
grep -qx "./sounds/Zenk.xm" "$work/installed" || fail "no tune installed"
grep -qx "./levels/zenk.txt" "$work/installed" || fail "no levels as text installed"

desktop=share/applications/zenk.desktop
for entry in "Type=Application" "Name=ZENK" "Exec=zenk" "Icon=zenk" "Terminal=false"; do
    grep -qx "$entry" "$desktop" || fail "$desktop lacks $entry"
done
grep -q "^Categories=.*Game;" "$desktop" || fail "$desktop is not in the Game category"

# A PNG of 64 x 64: the signature, then the width and height in IHDR.
icon=share/icons/hicolor/64x64/apps/zenk.png
[ -f "$icon" ] || fail "no icon"
header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
[ "$header" = "89504e470d0a1a0a0000000d4948445200000040""00000040" ] || fail "$icon is not a 64 x 64 PNG ($header)"

# The launcher works from wherever the tree ends up, and through a link.
cd /
mv "$work/prefix" "$work/moved"
mkdir "$work/elsewhere"
ln -s "$work/moved/bin/zenk" "$work/elsewhere/zenk"
bash "$here/startOnDummy.sh" "$work/elsewhere/zenk" "$work/linked.log"

xvfb-run -a -s "-screen 0 640x480x24" sh "$tests/playInstalled.sh" "$work/moved/bin/zenk" "$work/play.log"
