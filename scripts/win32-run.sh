#!/usr/bin/env bash
# Runs a 32-bit Windows program through the emulated set-up beside the
# project; exits 77 (a skip for CTest) when that set-up is not at hand.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
runner=${QUORVIN_WIN32RUN:-$here/../../shared/win32run}/run.sh
if [ ! -f "$runner" ] || ! grep -qx enabled /proc/sys/fs/binfmt_misc/win32run-i386 2>/dev/null; then
  echo "SKIPPED: no 32-bit Windows set-up here ($runner); not running $(basename "$1")"
  exit 77
fi
exec bash "$runner" "$@"
