#!/usr/bin/env bash
# Runs a 64-bit Windows program under wine64 in the project's own prefix.
set -u
export WINEPREFIX=${QUORVIN_WINEPREFIX:-$HOME/.cache/quorvin/wine64}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml=;winemenubuilder.exe=d"}
unset WINEARCH DISPLAY WAYLAND_DISPLAY
mkdir -p "$(dirname "$WINEPREFIX")"
# Keep the wineserver off our pipes, or a caller reading them waits for it.
if /usr/lib/wine/wineserver -p60 </dev/null >/dev/null 2>&1; then
  /usr/lib/wine/wine64 cmd.exe /c exit 0 </dev/null >/dev/null 2>&1
fi
exec /usr/lib/wine/wine64 "$@"
