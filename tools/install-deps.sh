#!/bin/sh
# Installs the Debian packages that building, running and testing ZENK need,
# skipping those already present. Runs apt-get as root, or through sudo.
set -e

packages="build-essential cmake pkg-config
libsdl1.2-dev libsdl-mixer1.2-dev
libgtest-dev libgmock-dev libbenchmark-dev
clang libclang-rt-dev valgrind
xvfb xauth xdotool x11-utils libx11-dev imagemagick
xmp sox python3 time"

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    sudo=""
else
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
# shellcheck disable=SC2086
$sudo apt-get install -y -q --no-install-recommends $missing
