#!/bin/sh
# Installs the .deb for real with apt, as a player would: `apt-get install
# ./zenk_*.deb`, which also brings in what it depends on. Then plays the
# installed game and runs the solver by name from another folder, and
# removes the package again.
#
# Installing takes root (or sudo without a password). Without it, and on a
# machine where zenk is installed already (which this test would replace
# and then remove), it installs nothing, says why, and exits 77, which
# CTest reports as skipped.
# Usage: aptInstallTest.sh BUILD_DIR INSTALL_DIR
# (INSTALL_DIR: tools/install)
set -eu
build=$1
here=$(cd "$2" && pwd)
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
if dpkg-query -W -f='${Status}\n' zenk 2> /dev/null | grep -q "ok installed"; then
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

deb=$(sh "$here/makeDeb.sh" "$build" "$work") || fail "makeDeb.sh failed"
installed=yes
$sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
    --no-install-recommends "$deb" > "$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "apt-get install $deb failed"; }
dpkg-query -W -f='${Status} ${Version}\n' zenk | grep -q "install ok installed" ||
    fail "apt did not install zenk"
echo "apt-get installed $(basename "$deb")"

# Players find games in /usr/games, which Debian puts on their PATH.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
PATH=/usr/games:$PATH
[ "$(command -v zenk)" = /usr/games/zenk ] || fail "zenk is not /usr/games/zenk"
moves=$(zenk-solve --moves /usr/share/games/zenk/maps/map_01.dat 5 3) ||
    fail "the installed zenk-solve did not solve level 1"
echo "$moves" | grep -qx '[UDLR0-3]*' || fail "zenk-solve printed no moves: $moves"
[ "$(man -w 6 zenk)" = /usr/share/man/man6/zenk.6.gz ] || fail "man does not find zenk(6)"
xvfb-run -a -s "-screen 0 640x480x24" sh "$tests/playInstalled.sh" zenk "$work/play.log"

$sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -q zenk \
    > "$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "apt-get purge zenk failed"; }
installed=no
[ ! -e /usr/games/zenk ] && [ ! -e /usr/share/games/zenk ] || fail "removing zenk left its files"
echo "apt-get removed zenk again"
