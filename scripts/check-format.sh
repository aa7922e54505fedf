#!/usr/bin/env bash
# Fails, naming each file, when a C++ file of the repository is not laid out
# as clang-format 14 lays it out with the repository's .clang-format.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
format="${CLANG_FORMAT:-clang-format-14}"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files -z '*.cpp' '*.h'; }
else
  list() { find apps src bench fuzz data \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z; }
fi
count="$(list | tr -cd '\0' | wc -c)"
# Each differing file is told as "<file>:<line>:<col>: error: code should be
# clang-formatted"; the files are checked in parallel, a batch a process.
bad="$(list | xargs -0 -P "$(nproc 2>/dev/null || echo 4)" -n 16 "$format" --dry-run -Werror 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u || true)"
if [ -n "$bad" ]; then
  echo "not formatted (run: $format -i <file>):"
  printf '  %s\n' $bad
  exit 1
fi
echo "$count files formatted"
