#!/usr/bin/env bash
# Installs what is missing, builds, stages the programs with their installed
# files into build/programa and starts the main program there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CORVANE_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
stage="$build/programa"
if [ -x "$stage/Corvane" ]; then
  cd "$stage"
  exec ./Corvane "$@"
fi
echo "Built everything into $build. The main program is not part of this build yet;"
echo "run the tests with scripts/test.sh."
