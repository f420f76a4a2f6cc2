#!/bin/bash
# Prints the Debian mirror this machine's apt uses, read from its sources
# (deb822 files in /etc/apt/sources.list.d/ first, then sources.list), so
# a tree made from it fetches where the machine itself fetches.
# usage: tools/debian/mirror.sh [main|security] [APT_ETC]
#   main      the archive of the release and its updates (the default)
#   security  the security archive, or nothing when the machine has none
set -euo pipefail
kind=${1:-main}
etc=${2:-/etc/apt}

# Each source as "URI SUITE...", one per line, comments dropped.
sources() {
    for f in "$etc"/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk '
            function flush() { if (types ~ /(^| )deb( |$)/ && uris != "") print uris, suites; types = uris = suites = "" }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            tolower($1) == "types:" { $1 = ""; types = $0 }
            tolower($1) == "uris:" { uris = $2 }
            tolower($1) == "suites:" { $1 = ""; suites = $0 }
            END { flush() }' "$f"
    done
    for f in "$etc"/sources.list "$etc"/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        # deb [options] URI SUITE COMPONENTS...
        sed -n 's/^[ \t]*deb[ \t]\+\(\[[^]]*\][ \t]\+\)\?\([^ \t]\+\)[ \t]\+\([^ \t]\+\).*/\2 \3/p' "$f"
    done
}

# The first source of the kind; awk reads to the end, so that no stage of
# the pipe is cut off early.
sources | awk -v kind="$kind" '
    found { next }
    { security = 0; for (i = 2; i <= NF; i++) if ($i ~ /-security$|\/updates$/) security = 1 }
    (kind == "security" && security) || (kind == "main" && !security) { print $1; found = 1 }'
