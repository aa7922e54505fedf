#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the programs and the tests need,
# when any is missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-liberation2 libsqlite3-dev sqlite3 libzint-dev libzip-dev libstorm-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libzxing-dev poppler-utils xvfb clang-format-14
)
optional=(clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}" "${optional[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
# The optional tools (the fuzzing compiler) never stop the build.
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${packages[@]}"
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${optional[@]}" || true
