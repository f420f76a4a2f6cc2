#!/bin/bash
# Builds the Debian packages twice from this checkout and checks them as
# Debian would: the two builds alike byte for byte, lintian on the source and
# binary packages, the fields, the layout of a game package, the desktop
# entry, the AppStream metadata, the manual pages, the changelog and the
# icons; then unpacks the .deb and runs the solver and the game from the
# unpacked tree.
# Usage: packageTest.sh SCRIPT_DIR VERSION
# A pipe fails when any part of it does (pipefail); no reader in one quits
# before the writer is done.
set -euo pipefail
here=$(cd "$1" && pwd)
version=$2
source=$(cd "$here/../.." && pwd)
tests=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf --one-file-system "$work"' EXIT

fail() {
    echo "FAIL: $1"
    exit 1
}

# Two builds of the same tree, each in a scratch folder of its own, make the
# same packages: the time stamps come from the changelog.
for build in one two; do
    bash "$source/tools/install/makePackage.sh" "$work/$build" > "$work/$build.files" 2> "$work/$build.log" ||
        { tail -n 50 "$work/$build.log"; fail "makePackage.sh failed"; }
done
arch=$(dpkg --print-architecture)
deb=$work/one/zenk_${version}_$arch.deb
changes=$work/one/zenk_${version}_$arch.changes
for made in zenk_${version}_$arch.deb zenk-dbgsym_${version}_$arch.deb zenk_$version.dsc zenk_$version.tar.xz; do
    grep -qx "$work/one/$made" "$work/one.files" || fail "makePackage.sh made no $made"
    cmp "$work/one/$made" "$work/two/$made" || fail "two builds of the same tree made two different $made"
done
echo "built $deb twice, the same each time"

# Lintian, Debian's own package checker: no error and no warning.
# The .changes names them all: the source package and both binary ones.
lintian --fail-on error,warning "$changes" > "$work/lintian" 2>&1 ||
    { cat "$work/lintian"; fail "lintian found errors or warnings"; }
if grep '^[EW]: ' "$work/lintian"; then
    fail "lintian found errors or warnings"
fi
echo "lintian: no errors, no warnings"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zenk ] || fail "the package is not called zenk"
[ "$(field Version)" = "$version" ] || fail "the package's version $(field Version) is not the project's $version"
[ "$(field Section)" = games ] || fail "the package is not in section games"
[ -n "$(field Maintainer)" ] || fail "the package has no maintainer"
[ -n "$(field Description)" ] || fail "the package has no description"

# Each dependency is a real Debian package: the ones the game runs on here.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//')
for needed in libsdl1.2debian libsdl-mixer1.2; do
    grep -q "^$needed\( \|$\)" <<< "$depends" || fail "Depends lacks $needed: $(field Depends)"
done
for package in $(sed 's/ .*//' <<< "$depends"); do
    [ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" = "install ok installed" ] ||
        fail "the dependency $package is not a package installed here"
done

# Every file, with its mode, and nothing else: the programs where Debian
# keeps games, the assets byte for byte under /usr/share/games/zenk, the
# documentation of the levels' text (which dh_compress leaves as it is, at
# 4 kB or less) beside the copyright and the changelog.
assets() {
    (cd "$source/data" &&
        find . -type f \( -name '*.bmp' -o -name '*.dat' -o -name '*.xm' -o -name '*.wav' -o -path './levels/*.txt' \))
}
levelsDoc=share/doc/zenk/levels.md
[ "$(stat -c %s "$source/docs/levels.md")" -le 4096 ] || levelsDoc=$levelsDoc.gz
dpkg-deb -c "$deb" > "$work/contents"
awk '$1 !~ /^d/ { print $1, $2, $NF }' "$work/contents" | sort -k3 > "$work/files"
{
    for program in games/zenk games/zenk-solve lib/games/zenk/zenk; do
        echo "-rwxr-xr-x root/root ./usr/$program"
    done
    for file in share/doc/zenk/copyright share/doc/zenk/changelog.gz $levelsDoc \
                share/man/man6/zenk.6.gz share/man/man6/zenk-solve.6.gz \
                share/applications/zenk.desktop share/metainfo/example.zenk.zenk.metainfo.xml; do
        echo "-rw-r--r-- root/root ./usr/$file"
    done
    for size in 16 32 48 64 128 256; do
        echo "-rw-r--r-- root/root ./usr/share/icons/hicolor/${size}x$size/apps/zenk.png"
    done
    assets | sed 's|^\./|-rw-r--r-- root/root ./usr/share/games/zenk/|'
} | sort -k3 > "$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package's files are not the expected ones"
awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root") { print; bad = 1 } END { exit bad }' \
    "$work/contents" || fail "a folder is not root's with mode 755"

dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr
assets | while read -r asset; do
    cmp -s "$source/data/$asset" "$usr/share/games/zenk/$asset" || fail "$asset differs from data/"
done
zcat -f "$usr/$levelsDoc" | cmp -s - "$source/docs/levels.md" || fail "$levelsDoc differs from docs/levels.md"

desktop-file-validate "$usr/share/applications/zenk.desktop" || fail "the desktop entry is not valid"
for entry in "Exec=zenk" "Icon=zenk"; do
    grep -qx "$entry" "$usr/share/applications/zenk.desktop" || fail "the desktop entry lacks $entry"
done
metainfo=$usr/share/metainfo/example.zenk.zenk.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "the AppStream metadata is not valid"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "the AppStream metadata has no OARS rating"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream metadata does not list release $version"
grep -q '<launchable type="desktop-id">zenk.desktop</launchable>' "$metainfo" ||
    fail "the AppStream metadata does not name the desktop entry"

# The manual pages format without a word from man, and say what they are.
for page in zenk zenk-solve; do
    file=$usr/share/man/man6/$page.6.gz
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 > /dev/null)
    [ -z "$warnings" ] || fail "man warns about $page.6: $warnings"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" 2>/dev/null)
    grep -q "^ *$page - " <<< "$text" || fail "$page.6 does not start with the name of $page"
    grep -q "ZENK $version" <<< "$text" || fail "$page.6 is not the manual of ZENK $version"
    for section in SYNOPSIS DESCRIPTION FILES "EXIT STATUS"; do
        grep -q "^$section" <<< "$text" || fail "$page.6 has no $section"
    done
done
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$usr/share/man/man6/zenk.6.gz" 2>/dev/null)
for key in "Arrow keys" "Escape" "Return"; do
    grep -q "$key" <<< "$text" || fail "zenk.6 does not tell of $key"
done
# Every option the solver's own help lists is in its manual page.
"$usr/games/zenk-solve" --help > "$work/help" || fail "zenk-solve --help failed"
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$usr/share/man/man6/zenk-solve.6.gz" 2>/dev/null)
for option in $(grep -o -- '--[a-z]*' "$work/help" | sort -u); do
    grep -q -- "$option" <<< "$text" || fail "zenk-solve.6 does not tell of $option"
done

[ "$(zcat "$usr/share/doc/zenk/changelog.gz" | dpkg-parsechangelog -l- -S Version)" = "$version" ] ||
    fail "the changelog's version is not $version"
[ "$(head -n 1 "$usr/share/doc/zenk/copyright")" = \
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file is not machine-readable"

# Each icon is a PNG of its size: the signature, then width and height.
for size in 16 32 48 64 128 256; do
    icon=$usr/share/icons/hicolor/${size}x$size/apps/zenk.png
    header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
    hex=$(printf '%08x' "$size")
    [ "$header" = "89504e470d0a1a0a0000000d49484452$hex$hex" ] || fail "$icon is not a $size x $size PNG"
done

# The solver and the game, from a folder that is neither theirs nor ours.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
moves=$("$usr/games/zenk-solve" --moves "$usr/share/games/zenk/maps/map_01.dat" 5 3) ||
    fail "the unpacked zenk-solve did not solve level 1"
grep -qx '[UDLR0-3]*' <<< "$moves" || fail "zenk-solve printed no moves: $moves"
xvfb-run -a -s "-screen 0 640x480x24" sh "$tests/playInstalled.sh" "$usr/games/zenk" "$work/play.log"
