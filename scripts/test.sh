#!/usr/bin/env bash
# Runs every test: the core natively with sanitizers, then both Windows builds
# (x64 under wine64, x86 emulated), the static checks of both plugin files, a
# bounded fuzz run and a smoke run of the benchmarks.
# Installs what it needs if it is missing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
. scripts/packages.sh
ensure_packages "${QUORVIN_BUILD_PACKAGES[@]}" g++ googletest wine64 locales clang \
  libclang-rt-14-dev libbenchmark-dev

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
  ctest --preset "$preset" | tee "build/ctest-$preset.log"
done

step "binary contract of both plugin files"
bash scripts/check-binaries.sh out

step "fuzzing the analysis for ${QUORVIN_FUZZ_SECONDS:-60} s"
if ! bash fuzz/run.sh "${QUORVIN_FUZZ_SECONDS:-60}" >build/fuzz.log 2>&1; then
  tail -40 build/fuzz.log
  echo "fuzzing found a fault; the input is in build/fuzz/findings/"
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units)' build/fuzz.log || tail -3 build/fuzz.log

step "benchmarks execute (smoke run)"
bash bench/run.sh --smoke

# One line for the whole run: the CTest programs of the three builds (any
# failure has stopped the script before here).
passed=$(cat build/ctest-*.log | grep -c 'Test *#[0-9]*: .* Passed')
skipped=$(cat build/ctest-*.log | grep -c 'Test *#[0-9]*: .*Skipped' || true)
echo
echo "tests: $passed passed, 0 failed, $skipped skipped"
