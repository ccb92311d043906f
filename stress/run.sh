#!/usr/bin/env bash
# Builds the stress program (mingw-x64 preset) and runs its long form under
# wine64: 8 reader threads make 100,000 value requests over three files while
# one thread keeps rewriting them. Prints a one-line summary; exits 1 on any
# fault. Further arguments replace the defaults:
#
#   bash stress/run.sh
#   bash stress/run.sh --requests 500000 --threads 16
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
. scripts/packages.sh
ensure_packages "${QUORVIN_BUILD_PACKAGES[@]}" googletest wine64
cmake --preset mingw-x64 >/dev/null
cmake --build --preset mingw-x64 --target quorvin_stress
exec scripts/wine64-run.sh build/mingw-x64/stress/quorvin_stress.exe --requests 100000 \
  --threads 8 "$@" "Z:$root/out/quorvin.wdx64"
