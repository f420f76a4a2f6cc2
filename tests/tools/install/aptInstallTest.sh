#!/bin/bash
# Builds the packages and installs the .deb for real with apt, as a player
# would: `apt-get install ./zenk_*.deb`, which also brings in what it
# depends on. Then plays the installed game, runs the solver by name from
# another folder and the package's autopkgtest against the installed
# package, and purges the package again, which must leave nothing of it.
#
# Installing takes root (or sudo without a password). Without it, and on a
# machine where zenk is installed already (which this test would replace
# and then remove), it installs nothing, says why, and exits 77, which
# CTest reports as skipped.
# Usage: aptInstallTest.sh SCRIPT_DIR
# A pipe fails when any part of it does (pipefail); no reader in one quits
# before the writer is done.
set -euo pipefail
here=$(cd "$1" && pwd)
source=$(cd "$here/../.." && pwd)
tests=$(cd "$(dirname "$0")" && pwd)

skip() {
    echo "SKIPPED: $1"
    exit 77
}
fail() {
    echo "FAIL: $1"
    exit 1
}

if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo > /dev/null && sudo -n true 2> /dev/null; then
    sudo="sudo -n"
else
    skip "installing the package with apt takes root, or sudo without a password"
fi
status() { dpkg-query -W -f='${Status}' zenk 2> /dev/null || true; }
if [ "$(status)" = "install ok installed" ]; then
    skip "zenk is installed on this machine already; remove it to run this test"
fi

work=$(mktemp -d)
installed=no
cleanUp() {
    if [ "$installed" = yes ]; then
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -q zenk \
            > "$work/purge.log" 2>&1 || { cat "$work/purge.log"; echo "FAIL: could not remove zenk"; }
    fi
    rm -rf --one-file-system "$work"
}
trap cleanUp EXIT
# apt reads the local .deb as its own unprivileged user.
chmod 0755 "$work"

# The build's own tests are packageTest.sh's: this build leaves them out.
DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }nocheck" bash "$source/tools/install/makePackage.sh" "$work/packages" \
    > "$work/files" 2> "$work/build.log" ||
    { tail -n 50 "$work/build.log"; fail "makePackage.sh failed"; }
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
deb=$work/packages/zenk_${version}_$(dpkg --print-architecture).deb
installed=yes
$sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
    --no-install-recommends "$deb" > "$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "apt-get install $deb failed"; }
[ "$(status)" = "install ok installed" ] || fail "apt did not install zenk"
echo "apt-get installed $(basename "$deb")"

# Players find games in /usr/games, which Debian puts on their PATH.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
PATH=/usr/games:$PATH
[ "$(command -v zenk)" = /usr/games/zenk ] || fail "zenk is not /usr/games/zenk"
moves=$(zenk-solve --moves /usr/share/games/zenk/maps/map_01.dat 5 3) ||
    fail "the installed zenk-solve did not solve level 1"
grep -qx '[UDLR0-3]*' <<< "$moves" || fail "zenk-solve printed no moves: $moves"
[ "$(man -w 6 zenk)" = /usr/share/man/man6/zenk.6.gz ] || fail "man does not find zenk(6)"
xvfb-run -a -s "-screen 0 640x480x24" sh "$tests/playInstalled.sh" zenk "$work/play.log"

# The package's own tests (debian/tests), on this machine as it is, with
# zenk installed: autopkgtest's null testbed.
autopkgtest "$work/packages/zenk_$version.dsc" -- null > "$work/autopkgtest.log" 2>&1 ||
    { cat "$work/autopkgtest.log"; fail "the autopkgtest failed"; }
for test in $(sed -n 's/^Tests: *//p' "$source/debian/tests/control"); do
    grep -q "^$test  *PASS" "$work/autopkgtest.log" ||
        { cat "$work/autopkgtest.log"; fail "the autopkgtest $test did not pass"; }
done
echo "the autopkgtest passed"

$sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -q zenk \
    > "$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "apt-get purge zenk failed"; }
installed=no
[ -z "$(status)" ] || [ "$(status)" = "unknown ok not-installed" ] || fail "zenk is still known to dpkg: $(status)"
for left in /usr/games/zenk /usr/games/zenk-solve /usr/lib/games/zenk /usr/share/games/zenk /usr/share/doc/zenk; do
    [ ! -e "$left" ] || fail "purging zenk left $left"
done
echo "apt-get removed zenk again"
