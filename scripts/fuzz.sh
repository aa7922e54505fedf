#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs
# each over its seed corpus (fuzz/corpus/<target>/), telling each one's
# inputs a second. The targets share a bounded time (FUZZ_TOTAL_SECONDS,
# default 540) evenly, so that a new target does not lengthen the run;
# FUZZ_SECONDS gives each target that many seconds instead. Skipped, with a
# word, when clang is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CORVANE_FUZZ_BUILD_DIR:-$root/build-fuzz}"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, fuzz targets skipped"
  exit 0
fi
shopt -s nullglob
targets=("$root"/fuzz/*_fuzz.cpp)
[ ${#targets[@]} -eq 0 ] && exit 0
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCORVANE_FUZZ=ON \
  -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
names=()
for t in "${targets[@]}"; do names+=("$(basename "$t" .cpp)"); done
total="${FUZZ_TOTAL_SECONDS:-540}"
seconds="${FUZZ_SECONDS:-$(( total / ${#names[@]} > 5 ? total / ${#names[@]} : 5 ))}"
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 4)" --target "${names[@]}"
for name in "${names[@]}"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds=("$root/fuzz/corpus/$name")
  echo "fuzz: $name for ${seconds}s"
  # Undefined behaviour ends the run (the build does not recover from it
  # either), and a report of it anywhere in the log fails the target even
  # when the run itself ended well.
  (cd "$build" && UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}" \
     QT_QPA_PLATFORM=offscreen "./fuzz/$name" -max_total_time="$seconds" -timeout=60 -print_final_stats=1 \
     "$corpus" "${seeds[@]}" 2> "$build/$name.log") || { tail -50 "$build/$name.log"; echo "fuzz: $name FAILED"; exit 1; }
  if grep -q "runtime error" "$build/$name.log"; then
    grep -m 5 -A 5 "runtime error" "$build/$name.log"
    echo "fuzz: $name FAILED (undefined behaviour)"
    exit 1
  fi
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build/$name.log")"
  echo "fuzz: $name ran ${rate:-?} inputs a second"
done
echo "fuzz: all targets ran without a crash"
