#!/usr/bin/env bash
# Runs a 32-bit Windows program in the project's WoW64 prefix; exits 77 (a
# skip for CTest) when scripts/win32/setup.sh has not made that possible.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/win32/config.sh"
mode=$(cat "$QUORVIN_I386_MODE_FILE" 2>/dev/null)
case $mode in
  native) ;;
  emulated)
    # The entry is gone after a reboot.
    grep -qx enabled "$QUORVIN_BINFMT/$QUORVIN_I386_ENTRY" 2>/dev/null || mode=
    # qemu-user breaks when several guest threads run at once.
    export GTEST_FILTER=${GTEST_FILTER:--Threads*}
    ;;
  *) mode= ;;
esac
if [ -z "$mode" ]; then
  echo "SKIPPED: 32-bit Windows programs cannot run here (scripts/win32/setup.sh); not running $(basename "$1")"
  exit 77
fi
QUORVIN_WINEPREFIX=$QUORVIN_WOW64_PREFIX exec "$here/wine64-run.sh" "$@"
