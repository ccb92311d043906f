#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them; the last table gives the
# parse/memcpy ratio of each file, measured in the same run.
#
#   bash bench/run.sh            # five repetitions, medians
#   bash bench/run.sh --smoke    # a few iterations: proves that it runs
#
# Further arguments go to Google Benchmark (--benchmark_filter=Large, ...).
# Numbers are only comparable on an otherwise idle machine.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
args=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
if [ "${1:-}" = --smoke ]; then
  shift
  args=(--smoke --benchmark_min_time=0.001)
  echo "smoke run: single iterations, the ratios below are not measurements"
fi
cmake --preset bench >/dev/null
cmake --build --preset bench
exec build/bench/bench/quorvin_bench "${args[@]}" "$@"
