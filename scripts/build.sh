#!/usr/bin/env bash
# Builds quorvin.wdx64 and quorvin.wdx into out/, installing the tools first if missing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
. scripts/packages.sh
ensure_packages "${QUORVIN_BUILD_PACKAGES[@]}"
for preset in release-x64 release-x86; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target quorvin
done
ls -l out/quorvin.wdx64 out/quorvin.wdx
