#!/bin/bash
# Checks of the shipped sounds that need the outside tools.
#   checkAudio.sh regenerate SOURCE_DIR  the generators rewrite every file byte for byte
#   checkAudio.sh tune SOURCE_DIR        xmp renders the tune: no complaint, 45 s or more, audible, unclipped
#   checkAudio.sh cues SOURCE_DIR        sox reads each cue as a 16-bit 22050 Hz WAV under 0.6 s, audible
set -euo pipefail

check=$1
source=$2
sounds=$source/data/sounds
cues="push.wav restart.wav colli.wav next.wav rotate.wav"
work=$(mktemp -d)
trap 'rm -rf --one-file-system "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# True when the number $1 compares as $2 (an awk operator) against $3.
holds() {
    awk -v a="$1" -v b="$3" "BEGIN { exit !(a $2 b) }"
}

# sox's stat lines, e.g. "RMS     amplitude:     0.1105".
stat() {
    sox "$1" -n stat 2>&1 | awk -F: -v key="$2" '$1 ~ key { gsub(/ /, "", $2); print $2 }'
}

case $check in
regenerate)
    /usr/bin/python3 "$source/tools/audio/make_tune.py" "$work/Zenk.xm"
    /usr/bin/python3 "$source/tools/audio/make_cues.py" "$work"
    for name in Zenk.xm $cues; do
        cmp "$work/$name" "$sounds/$name" || fail "$name differs from what its generator writes"
    done
    ;;
tune)
    # xmp exits 0 even on a file it cannot read, so its messages are the test.
    xmp --quiet --driver wav --output-file "$work/tune.wav" "$sounds/Zenk.xm" 2>"$work/complaints" ||
        fail "xmp could not play the tune: $(cat "$work/complaints")"
    ! grep -q '[^[:space:]]' "$work/complaints" || fail "xmp complained: $(cat "$work/complaints")"
    [ -s "$work/tune.wav" ] || fail "xmp wrote no audio"
    seconds=$(soxi -D "$work/tune.wav")
    rms=$(stat "$work/tune.wav" "^RMS +amplitude")
    peak=$(stat "$work/tune.wav" "^Maximum amplitude")
    echo "tune: $seconds s, RMS $rms, peak $peak"
    holds "$seconds" ">=" 45 || fail "the tune lasts only $seconds s"
    holds "$rms" ">" 0.03 || fail "the tune is nearly silent (RMS $rms)"
    holds "$peak" "<" 0.99 || fail "the tune clips (peak $peak)"
    ;;
cues)
    for name in $cues; do
        file=$sounds/$name
        [ "$(soxi -t "$file")" = wav ] || fail "$name is not a WAV file"
        [ "$(soxi -r "$file")" = 22050 ] || fail "$name is not at 22050 Hz"
        [ "$(soxi -b "$file")" = 16 ] || fail "$name is not 16-bit"
        seconds=$(soxi -D "$file")
        peak=$(stat "$file" "^Maximum amplitude")
        echo "$name: $seconds s, peak $peak"
        holds "$seconds" "<" 0.6 || fail "$name lasts $seconds s"
        holds "$peak" ">" 0.25 || fail "$name is nearly silent (peak $peak)"
    done
    ;;
*)
    fail "unknown check $check"
    ;;
esac
