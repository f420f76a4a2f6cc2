#!/bin/sh
# `make run`'s build on a machine with GoogleTest but no GoogleMock, which
# is what libgtest-dev installed alone gives. A GoogleTest package of that
# shape, found first on CMAKE_PREFIX_PATH, stands in for it: the game must
# configure and build without touching it.
# usage: tests/setup/makeRunWithoutGMock.sh SOURCE_DIR
set -eu
top=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/zenk-setup.XXXXXX")
trap 'rm -rf --one-file-system "$work"' EXIT
fail() { echo "FAIL: $*"; [ ! -f "$work/log" ] || tail -n 20 "$work/log"; exit 1; }

mkdir -p "$work/prefix/lib/cmake/GTest"
cat > "$work/prefix/lib/cmake/GTest/GTestConfig.cmake" <<'STUB'
# GoogleTest's targets without GoogleMock's.
if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest INTERFACE IMPORTED)
    add_library(GTest::gtest_main INTERFACE IMPORTED)
endif()
STUB

# The stand-in must be what CMake finds, or this proves nothing.
mkdir -p "$work/probe"
cat > "$work/probe/CMakeLists.txt" <<'PROBE'
cmake_minimum_required(VERSION 3.19)
project(probe NONE)
find_package(GTest CONFIG REQUIRED)
if(TARGET GTest::gmock)
    message(FATAL_ERROR "the stand-in GoogleTest brought GoogleMock")
endif()
message(STATUS "GTest from ${GTest_DIR}")
PROBE
cmake -S "$work/probe" -B "$work/probe/build" -DCMAKE_PREFIX_PATH="$work/prefix" > "$work/log" 2>&1 ||
    fail "the stand-in GoogleTest was not found"
grep -q "GTest from $work/prefix" "$work/log" || fail "CMake found another GoogleTest first"

# What `make run` does before it starts the game.
make -C "$top" --no-print-directory game BUILD="$work/build" JOBS=2 \
    CMAKE_FLAGS="-DCMAKE_PREFIX_PATH=$work/prefix" > "$work/log" 2>&1 ||
    fail "make game failed on a machine with GoogleTest but no GoogleMock"
[ -x "$work/build/zenk" ] || fail "make game built no game"
grep -q 'ZENK_TESTS:BOOL=OFF' "$work/build/CMakeCache.txt" || fail "make game configured the tests"
echo "PASS: the game configures and builds with GoogleTest but no GoogleMock"
