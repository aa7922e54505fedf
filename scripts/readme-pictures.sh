#!/usr/bin/env bash
# Remakes the README's pictures (docs/*.png) from the tests that show the
# main window and print a declaration; run after ./scripts/build.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CORVANE_BUILD_DIR:-$root/build}"
mkdir -p "$root/docs"
CORVANE_IMAGENES_README="$root/docs" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
  "$build/apps/corvane/forms/cv_corvane_forms_tests" --gtest_filter='JornadaAsesor036.*'
