#!/bin/sh
# Runs ctest in a build made with -DZENK_SANITIZE=ON, with the sanitizers
# set up for this game's suite.
#
# usage: tests/sanitize/ctest.sh <build dir> [ctest arguments...]
#
# - fast_unwind_on_malloc=0: SDL and its companions are built without frame
#   pointers, so only full unwinding gives a leak's stack the library
#   function names that lsan.supp matches on.
# - verify_asan_link_order=0: some tests preload a small shim into the game
#   (a display that fails to open, say); the runtime must let them.
# - halt_on_error with print_stacktrace: any undefined behaviour ends the
#   test that met it, with the stack that led there.
# - --no-tests=error: a label or filter that matches no test fails the run
#   rather than pass it empty.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1
shift
cd "$build"
ASAN_OPTIONS=fast_unwind_on_malloc=0:verify_asan_link_order=0 \
LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
exec ctest --output-on-failure --no-tests=error "$@"
