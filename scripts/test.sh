#!/usr/bin/env bash
# Runs every test: the build command, the core natively with sanitizers, then
# both Windows builds (x64 under wine64, x86 as scripts/win32/setup.sh makes
# possible), the static checks of both plugin files, a bounded fuzz run and a
# smoke run of the benchmarks. Installs what it needs if it is missing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
. scripts/packages.sh
ensure_packages "${QUORVIN_BUILD_PACKAGES[@]}" g++ googletest wine64 locales clang \
  libclang-rt-14-dev libbenchmark-dev

step() { printf '\n=== %s\n' "$*"; }

step "plugin files as the build command makes them"
bash scripts/build.sh
shipped=$(sha256sum out/quorvin.wdx64 out/quorvin.wdx)

step "32-bit Windows set-up"
if ! bash scripts/win32/setup.sh; then
  echo "WARNING: 32-bit Windows programs cannot run here; their tests will be skipped"
fi

for preset in native mingw-x64 mingw-x86; do
  step "$preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  step "$preset: tests"
  # The JUnit file keeps each program's whole output, for the closing line.
  ctest --preset "$preset" --output-junit "$root/build/ctest-$preset.xml" \
    --test-output-size-passed 16000000 --test-output-size-failed 16000000
done

step "the plugin files the tests loaded are the ones the build command made"
sha256sum --check <<<"$shipped"

step "binary contract of both plugin files"
bash scripts/check-binaries.sh out | tee build/check-binaries.log

step "fuzzing the analysis for ${QUORVIN_FUZZ_SECONDS:-60} s"
if ! bash fuzz/run.sh "${QUORVIN_FUZZ_SECONDS:-60}" >build/fuzz.log 2>&1; then
  tail -40 build/fuzz.log
  echo "fuzzing found a fault; the input is in build/fuzz/findings/"
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units)' build/fuzz.log || tail -3 build/fuzz.log

step "benchmarks execute (smoke run)"
bash bench/run.sh --smoke

# Any failure has stopped the script before here. Programs are what CTest
# runs; cases are the GoogleTest cases inside the programs that ran.
echo
awk -v checks="$(grep -c '^PASS ' build/check-binaries.log)" '
  FNR == 1 { build = FILENAME; sub(/^.*ctest-/, "", build); sub(/\.xml$/, "", build) }
  /<testcase / { name = $0; sub(/^.*name="/, "", name); sub(/".*$/, "", name); ++programs }
  /<skipped / { skipped_programs = skipped_programs " " build "/" name; ++program_skips }
  match($0, /\[  PASSED  \] [0-9]+ tests?\./) { passed += substr($0, RSTART + 13) + 0 }
  match($0, /\[  SKIPPED \] [0-9]+ tests?, listed below/) { skipped += substr($0, RSTART + 13) + 0 }
  END {
    if (program_skips > 0) print "skipped programs:" skipped_programs
    printf "tests: %d programs passed, %d skipped, 0 failed; in them %d cases passed, %d skipped, 0 failed; %d binary checks passed\n",
      programs - program_skips, program_skips, passed, skipped, checks
  }' build/ctest-native.xml build/ctest-mingw-x64.xml build/ctest-mingw-x86.xml
