#!/usr/bin/env bash
# Runs every test: the core natively with sanitizers, then both Windows builds
# (x64 under wine64, x86 emulated), and the static checks of both plugin files.
# Installs what it needs if it is missing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
. scripts/packages.sh
ensure_packages "${QUORVIN_BUILD_PACKAGES[@]}" g++ googletest wine64 locales

step() { printf '\n=== %s\n' "$*"; }

# 32-bit Windows code runs here only through the emulated set-up beside the project.
win32run=${QUORVIN_WIN32RUN:-$root/../shared/win32run}
if [ -f "$win32run/setup.sh" ] && [ "$(id -u)" = 0 ]; then
  step "32-bit Windows set-up"
  bash "$win32run/setup.sh" || echo "WARNING: 32-bit set-up failed; the 32-bit runs will be skipped"
else
  echo "WARNING: no 32-bit Windows set-up at $win32run (or not root); the 32-bit runs will be skipped"
fi

for preset in native mingw-x64 mingw-x86; do
  step "$preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  step "$preset: tests"
  ctest --preset "$preset"
done

step "binary contract of both plugin files"
bash scripts/check-binaries.sh out
