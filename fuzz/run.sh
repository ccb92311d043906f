#!/usr/bin/env bash
# Fuzzes the analysis for DURATION_SECONDS (default 60) from the seeds in
# fuzz/seeds/, with ASan and UBSan; exits non-zero on any finding, which
# libFuzzer leaves as build/fuzz/findings/crash-* (replay one with
# build/fuzz/fuzz/quorvin_fuzz FILE).
#
#   bash fuzz/run.sh            # one minute, the routine run
#   bash fuzz/run.sh 3600       # an hour before a release
#   bash fuzz/run.sh 28800 -fork=8 -ignore_crashes=0   # a night on eight cores
#
# Arguments after the duration go to libFuzzer. The corpus it grows stays in
# build/fuzz/corpus/ and is reused by the next run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
duration=${1:-60}
shift || true
case $duration in
  '' | *[!0-9]*) echo "usage: fuzz/run.sh [DURATION_SECONDS] [LIBFUZZER_ARGS...]" >&2; exit 2 ;;
esac

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

out=build/fuzz
seeds=$out/seeds
rm -rf "$seeds"
mkdir -p "$seeds" "$out/corpus" "$out/findings"
# Writing the seeds also checks them once through the oracle.
"$out/fuzz/quorvin_fuzz_replay" --write-corpus "$seeds" fuzz/seeds/seeds.hex

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$out/fuzz/quorvin_fuzz" "$out/corpus" "$seeds" \
  -max_total_time="$duration" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -error_exitcode=1 \
  -dict=fuzz/xex.dict -artifact_prefix="$out/findings/" -print_final_stats=1 "$@"
