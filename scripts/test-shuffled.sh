#!/usr/bin/env bash
# Runs each test binary of the build once whole, its tests in a random order
# (one seed for all, printed), the binaries side by side, so that state one
# test leaves for another is caught. CORVANE_TEST_SEED=<n> repeats a run's
# order; a failing binary prints its failures and the command fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CORVANE_BUILD_DIR:-$root/build}"
seed="${CORVANE_TEST_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}"
jobs="$(nproc 2>/dev/null || echo 4)"
export QT_QPA_PLATFORM=offscreen
mapfile -t binaries < <(find "$build" -name '*_tests' -type f -perm -u+x -not -path '*/CMakeFiles/*' | sort)
if [ ${#binaries[@]} -eq 0 ]; then
  echo "shuffle: no test binary in $build" >&2
  exit 1
fi
echo "shuffle: ${#binaries[@]} test binaries, each whole in a random order, seed $seed" \
     "(CORVANE_TEST_SEED=$seed repeats it)"
# Each in its own folder, as CTest runs it; a binary that hangs is stopped.
run_one() {
  local binary="$1" seed="$2" log="$1.shuffled-$2.log"
  # Undefined behaviour reported anywhere in the log (a sanitizer build's)
  # fails the binary even when its tests passed.
  if (cd "$(dirname "$binary")" && timeout 1200 "$binary" --gtest_shuffle --gtest_random_seed="$seed" \
        --gtest_brief=1 > "$log" 2>&1) && ! grep -q "runtime error:" "$log"; then
    echo "shuffle: $(basename "$binary") passed"
  else
    echo "shuffle: $(basename "$binary") FAILED with seed $seed (log: $log)"
    grep -E '^\[  FAILED  \]|Failure$|ERROR: AddressSanitizer|runtime error' "$log" | head -40 || tail -20 "$log"
    return 1
  fi
}
export -f run_one
printf '%s\n' "${binaries[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1" "$2"' _ {} "$seed"
