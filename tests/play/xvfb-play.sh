#!/bin/sh
# Runs a command under an X server of its own, 640 x 480 at 24 bits, or the
# size XVFB_SCREEN gives (WIDTHxHEIGHTxDEPTH).
#
# The display number is chosen free both as a lock file here and as a socket
# anywhere on the machine: a server on another /tmp still holds its abstract
# socket, and Xlib, trying that socket first, would reach the other server.
# -noreset keeps the server as it is when its last client leaves, instead of
# restarting and turning away the clients that connect meanwhile.
set -eu
n=$((200 + $$ % 600))
while [ -e "/tmp/.X$n-lock" ] || grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix; do
    n=$((n + 1))
done
exec xvfb-run -a -n "$n" -s "-screen 0 ${XVFB_SCREEN:-640x480x24} -noreset" "$@"
