#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, one process each,
# then each test binary once whole in a random order; exits non-zero on any
# failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CORVANE_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$build"
# The whole binaries in a random order run beside CTest's one process per
# test (each binary is one process, so the two together take little longer
# than the longest binary); their report follows CTest's.
shuffled_log="$build/shuffled.log"
"$root/scripts/test-shuffled.sh" > "$shuffled_log" 2>&1 &
shuffled=$!
status=0
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 4)" --timeout 300 || status=$?
wait "$shuffled" || status=$?
cat "$shuffled_log"
[ "$status" -eq 0 ] || exit "$status"
if [ -x "$root/scripts/fuzz.sh" ]; then "$root/scripts/fuzz.sh"; fi
