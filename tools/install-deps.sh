#!/bin/bash
# Installs the Debian packages that ZENK needs, skipping those already
# present. Runs apt-get as root, or through sudo.
#
# usage: tools/install-deps.sh GROUP...
#   run    building and playing the game: a compiler, CMake, SDL and SDL_mixer
#   test   what the desktop game's tests and its Debian package need besides:
#          the test, sanitizer, window, sound and packaging tools (debhelper
#          builds the package, lintian and autopkgtest check it)
#   web    the browser build and its tests: CMake, Emscripten, Node.js, npm,
#          Chromium, and xmp, oggenc and lame to render the tune for the page
#   engines  the other browser engines the web tests play the page in:
#          Firefox ESR, and WebKitGTK's WebDriver (with its MiniBrowser)
#          under Xvfb
set -euo pipefail

group_run="build-essential cmake pkg-config libsdl1.2-dev libsdl-mixer1.2-dev"

group_test="$group_run python3
libgtest-dev libgmock-dev libbenchmark-dev
clang libclang-rt-dev valgrind
xvfb xauth xdotool x11-utils libx11-dev imagemagick
xmp sox time
lintian desktop-file-utils appstream man-db debhelper autopkgtest"

# Debian's emcc needs node-acorn (its JavaScript parser). npm comes with some
# builds of Node.js and apart from Debian's own.
group_web="cmake emscripten node-acorn nodejs chromium xmp vorbis-tools lame python3"
command -v npm >/dev/null 2>&1 || group_web="$group_web npm"

# A package Debian renamed is written NEW|OLD: whichever is installed will
# do, or else the first the archive offers (Debian 13 calls WebKitGTK's
# WebDriver webkitgtk-webdriver, Debian 12 webkit2gtk-driver).
group_engines="firefox-esr webkitgtk-webdriver|webkit2gtk-driver xvfb xauth"

[ $# -gt 0 ] || set -- run
packages=""
for group in "$@"; do
    case $group in
        run) packages="$packages $group_run" ;;
        test) packages="$packages $group_test" ;;
        web) packages="$packages $group_web" ;;
        engines) packages="$packages $group_engines" ;;
        *) echo "install-deps.sh: no group called '$group'" >&2; exit 2 ;;
    esac
done

installed() {
    [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)" = "install ok installed" ]
}

missing=""
for p in $packages; do
    case " $missing " in *" $p "*) continue ;; esac
    found=""
    for name in $(echo "$p" | tr '|' ' '); do
        if installed "$name"; then found=$name; break; fi
    done
    [ -n "$found" ] || missing="$missing $p"
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    sudo=""
else
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt run (a second build beside this one) holds the lock for a while.
lock="-o DPkg::Lock::Timeout=600"
$sudo apt-get $lock update -q
# Of a renamed package's names, the first that the archive has now.
chosen=""
for p in $missing; do
    for name in $(echo "$p" | tr '|' ' '); do
        if apt-cache show "$name" 2>/dev/null | grep "^Package: $name\$" > /dev/null; then
            p=$name
            break
        fi
    done
    chosen="$chosen ${p%%|*}"
done
missing=$chosen
# shellcheck disable=SC2086
$sudo apt-get $lock install -y -q --no-install-recommends $missing
