#!/usr/bin/env bash
# Builds everything in Debug with AddressSanitizer and UndefinedBehavior-
# Sanitizer into build-sanitized/ (or $CORVANE_SANITIZED_BUILD_DIR) and runs
# every test there: asserts are alive, and a bad memory access or undefined
# behaviour stops the test it happens in. It takes several times as long as
# scripts/test.sh, which does not run it; docs/HACKING.md says when to.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CORVANE_SANITIZED_BUILD_DIR:-$root/build-sanitized}"
jobs="$(nproc 2>/dev/null || echo 4)"
# GCC leaves a float converted to an integer it cannot hold out of "undefined".
sanitizers="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow"
sanitizers+=" -fno-omit-frame-pointer"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANE_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined,float-cast-overflow" \
  -DCORVANE_TEST_TIMEOUT=600 "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
export QT_QPA_PLATFORM=offscreen
# Leaks are left out: Qt and fontconfig keep what they load for the life of
# the process, which would be reported in every binary that shows a window.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
cd "$build"
ctest --output-on-failure -j "$jobs"
