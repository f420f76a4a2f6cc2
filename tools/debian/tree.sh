#!/bin/sh
# Runs a command as root inside a Debian tree, making the tree first with
# debootstrap when it does not exist yet. A made tree is kept for the next
# run. /proc, /sys, /dev/pts and /dev/shm are mounted for the time of the
# command and unmounted whatever happens. Runs in one tree take turns.
# usage: tools/debian/tree.sh SUITE TREE COMMAND...
set -eu
suite=$1
tree=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)

[ "$(id -u)" -eq 0 ] || { echo "tree.sh: making and entering a Debian tree needs root" >&2; exit 1; }

# One run at a time in a tree: a second waits for the first to end. The
# caller may hold the lock already (test-in-tree.sh does, around its copy).
lock="$tree.lock"
if [ "${ZENK_TREE_LOCK:-}" != "$lock" ]; then
    mkdir -p "$(dirname "$tree")"
    exec env ZENK_TREE_LOCK="$lock" flock "$lock" sh "$0" "$suite" "$tree" "$@"
fi
# So whoever holds the lock owns every mount under the tree.
bash "$here/release-mounts.sh" "$tree"

mirror=$(bash "$here/mirror.sh" main)
security=$(bash "$here/mirror.sh" security)
[ -n "$mirror" ] || { echo "tree.sh: no Debian mirror found in this machine's apt sources" >&2; exit 1; }

if ! command -v debootstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends debootstrap
fi

# A tree counts as made only once debootstrap has finished: it writes the
# mark last, so a run broken off half way is started again from scratch.
mark="$tree/.zenk-tree-complete"
if [ ! -f "$mark" ]; then
    sh "$here/remove-tree.sh" "$tree"
    mkdir -p "$tree"
    echo "Making a Debian $suite tree in $tree from $mirror"
    debootstrap --variant=buildd --include=ca-certificates "$suite" "$tree" "$mirror"
    {
        echo "deb $mirror $suite main"
        echo "deb $mirror $suite-updates main"
        [ -z "$security" ] || echo "deb $security $suite-security main"
    } > "$tree/etc/apt/sources.list"
    # A tree for building and testing: dpkg need not sync every file it
    # unpacks, and nobody reads the package descriptions' translations.
    echo force-unsafe-io > "$tree/etc/dpkg/dpkg.cfg.d/zenk-unsafe-io"
    echo 'Acquire::Languages "none";' > "$tree/etc/apt/apt.conf.d/99zenk-no-translations"
    touch "$mark"
fi

tree=$(readlink -f "$tree")
mounted=""
unmount() {
    for m in $mounted; do umount -l "$m" || true; done
}
trap unmount EXIT
trap 'exit 130' INT TERM
mountIn() {  # TYPE WHERE [OPTIONS]
    mkdir -p "$tree$2"
    mount -t "$1" ${3:+-o "$3"} "zenk$$-$1" "$tree$2"  # a source name of its own: mount refuses one already in use
    mounted="$tree$2 $mounted"
}
mountIn proc /proc
mountIn sysfs /sys ro
mountIn devpts /dev/pts newinstance,ptmxmode=0666
mountIn tmpfs /dev/shm mode=1777
cp /etc/resolv.conf "$tree/etc/resolv.conf"

# The certificates this machine adds to Debian's own (a proxy's, say) are
# trusted inside too, so npm and other HTTPS clients there reach what they
# reach here. They can change from one run to the next.
localCerts=/usr/local/share/ca-certificates
if ! diff -r -q "$localCerts" "$tree$localCerts" >/dev/null 2>&1; then
    rm -rf --one-file-system "$tree$localCerts"
    mkdir -p "$tree$localCerts"
    [ ! -d "$localCerts" ] || cp -R "$localCerts/." "$tree$localCerts/"
    chroot "$tree" update-ca-certificates --fresh >/dev/null
fi

chroot "$tree" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"
