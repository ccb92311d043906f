#!/usr/bin/env bash
# Builds the plugin benchmark (mingw-x64 preset) and runs it under wine64;
# prints every figure as a ratio to its floor, measured in the same run.
#
#   bash bench/Quorvin.TcPlugin/run.sh          # 21 trials, medians
#   bash bench/Quorvin.TcPlugin/run.sh --smoke  # a few calls: proves that it runs
#
# Under Wine every file call is a round trip to the wineserver process. When
# the server and the benchmark sit on different CPUs of a virtual machine,
# each trip waits for the other CPU to wake (about 0.3 ms), which buries the
# plugin's own cost. So both run on one CPU (QUORVIN_BENCH_CPU, default the
# last), in a Wine prefix of their own whose server this script starts, with
# the HID and USB bus drivers, which keep the server busy, turned off.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
. scripts/packages.sh
ensure_packages "${QUORVIN_BUILD_PACKAGES[@]}" googletest wine64
cmake --preset mingw-x64 >/dev/null
cmake --build --preset mingw-x64 --target quorvin_plugin_bench

export QUORVIN_WINEPREFIX=${QUORVIN_BENCH_WINEPREFIX:-$HOME/.cache/quorvin/wine64-bench}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winebus.sys,wineusb.sys,winehid.sys,hidclass.sys=d"
# A server left by an earlier run of this script may sit on another CPU.
if [ -d "$QUORVIN_WINEPREFIX" ]; then
  WINEPREFIX=$QUORVIN_WINEPREFIX /usr/lib/wine/wineserver -k </dev/null >/dev/null 2>&1 || true
  WINEPREFIX=$QUORVIN_WINEPREFIX /usr/lib/wine/wineserver -w </dev/null >/dev/null 2>&1 || true
fi
cpu=${QUORVIN_BENCH_CPU:-$(($(nproc) - 1))}
exec taskset -c "$cpu" scripts/wine64-run.sh \
  build/mingw-x64/bench/Quorvin.TcPlugin/quorvin_plugin_bench.exe "$@" "Z:$root/out/quorvin.wdx64"
