#!/usr/bin/env bash
# Lets the 32-bit Windows test programs run on this machine. The test command
# runs it each time; it is idempotent and quick once done.
#
# Wine starts a 32-bit Windows program through its 32-bit loader, itself a
# 32-bit Linux program. Whether the kernel starts that is found out by
# starting a tiny 32-bit program:
# - it runs: Wine's loader runs as it is, and no binfmt entry is added or
#   turned off;
# - it does not (no IA32 emulation): a binfmt_misc entry hands 32-bit programs
#   to qemu-i386 (README.md beside this script says why each piece is there).
#   That needs root, and the entry lasts until reboot.
# QUORVIN_EMULATE_I386=1 takes the emulated way even where the kernel would
# not need it, so that way can be tried on such a machine too.
#
# Exits 0 when 32-bit programs can run here, 1 (the reason on stderr) when not.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../packages.sh"
. "$here/config.sh"

log() { echo "[32-bit set-up] $*" >&2; }
die() {
  log "not possible here: $*"
  exit 1
}
as_root() {
  if [ "$(id -u)" = 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    die "needs root (or sudo) for: $*"
  fi
}

wine64=/usr/lib/wine/wine64
wine32=/usr/lib/wine/wine
wineserver=/usr/lib/wine/wineserver
entry=$QUORVIN_BINFMT/$QUORVIN_I386_ENTRY

# The probe's ident padding (byte 15) is set to 1. binfmt_misc entries for
# i386, qemu's among them, require those bytes to be zero, while the kernel's
# own loader ignores them: the answer is the kernel's, whatever entries exist.
kernel_runs_i386() {
  local dir status=0
  mkdir -p "$(dirname "$QUORVIN_WOW64_PREFIX")"
  dir=$(mktemp -d "$(dirname "$QUORVIN_WOW64_PREFIX")/probe.XXXXXX")
  if ! gcc -m32 -nostdlib -static -no-pie -ffreestanding -fno-pic -fno-stack-protector -O2 \
    -o "$dir/probe" "$here/kernel-probe.c"; then
    rm -rf "$dir"
    die "cannot build the 32-bit probe"
  fi
  printf '\001' | dd of="$dir/probe" bs=1 seek=15 conv=notrunc status=none
  "$dir/probe" 2>/dev/null || status=$?
  rm -rf "$dir"
  [ "$status" = 42 ]
}

# Built when missing or older than their sources.
build_helper() {
  local out=$1 source=$2
  shift 2
  if [ ! -e "$out" ] || [ "$source" -nt "$out" ] || [ "$here/setup.sh" -nt "$out" ]; then
    log "building $out"
    "$@"
  fi
}

register_emulation() {
  local home=$QUORVIN_I386_HOME
  mkdir -p "$home/qemu-root/etc"
  build_helper "$home/noreplace32.so" "$here/noreplace32.c" \
    gcc -m32 -O2 -fPIC -shared -nostdlib -ffreestanding -fno-stack-protector \
    -o "$home/noreplace32.so" "$here/noreplace32.c"
  build_helper "$home/qemu-i386-wrap" "$here/qemu-i386-wrap.c" \
    gcc -O2 -Wall -DLDPREFIX="\"$home/qemu-root\"" -o "$home/qemu-i386-wrap" "$here/qemu-i386-wrap.c"
  # qemu's -L root: only the 32-bit guests read this preload list.
  echo "$home/noreplace32.so" >"$home/qemu-root/etc/ld.so.preload"

  if [ ! -e "$QUORVIN_BINFMT/register" ]; then
    modprobe binfmt_misc 2>/dev/null || true
    mount -t binfmt_misc binfmt_misc "$QUORVIN_BINFMT" 2>/dev/null || die "binfmt_misc is not available"
  fi
  # Registered anew, so it is the newest entry and the kernel tries it first.
  [ -e "$entry" ] && echo -1 >"$entry"
  printf '%s' ":$QUORVIN_I386_ENTRY:M::\\x7fELF\\x01\\x01\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x02\\x00\\x03\\x00:\\xff\\xff\\xff\\xff\\xff\\xfe\\xfe\\x00\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xfe\\xff\\xff\\xff:$home/qemu-i386-wrap:F" \
    >"$QUORVIN_BINFMT/register" || die "cannot register the binfmt_misc entry"
  log "binfmt_misc entry $QUORVIN_I386_ENTRY -> $home/qemu-i386-wrap (until reboot)"
}

make_prefix() {
  export WINEPREFIX=$QUORVIN_WOW64_PREFIX WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  unset WINEARCH DISPLAY WAYLAND_DISPLAY
  local done_mark=$WINEPREFIX/.quorvin-prefix-made
  if [ -f "$done_mark" ]; then
    log "Wine prefix $WINEPREFIX exists"
    return
  fi
  log "making the Wine prefix $WINEPREFIX"
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  timeout 600 "$wine64" wineboot.exe --init </dev/null >/dev/null 2>&1 || die "wineboot failed"
  "$wineserver" -w
  [ -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ] || die "the prefix has no 32-bit part"
  touch "$done_mark"
}

start=$(date +%s)
# A set-up that fails half way leaves no mode, and the runs are skipped.
rm -f "$QUORVIN_I386_MODE_FILE"
ensure_packages gcc

if [ "${QUORVIN_EMULATE_I386:-0}" != 1 ] && kernel_runs_i386; then
  mode=native
  log "the kernel starts 32-bit programs: Wine's 32-bit loader runs as it is"
  # An entry of ours from an emulated run in this boot would still take them.
  if [ -e "$entry" ]; then
    as_root sh -c "echo -1 > '$entry'"
    log "removed this project's binfmt_misc entry $QUORVIN_I386_ENTRY"
  fi
  # Not ours to turn off, but the runs go through it.
  for other in "$QUORVIN_BINFMT"/*; do
    if grep -qx enabled "$other" 2>/dev/null && grep -qx 'magic 7f454c4601.*0300' "$other"; then
      log "note: the binfmt_misc entry $(basename "$other") still takes 32-bit x86 programs"
    fi
  done
else
  mode=emulated
  if [ "${QUORVIN_EMULATE_I386:-0}" = 1 ]; then
    log "32-bit programs run through qemu-i386, as QUORVIN_EMULATE_I386=1 asks"
  else
    log "the kernel does not start 32-bit programs: they run through qemu-i386"
  fi
  [ "$(id -u)" = 0 ] || die "registering a binfmt_misc entry needs root"
fi

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  log "adding the i386 architecture"
  as_root dpkg --add-architecture i386
  unset QUORVIN_APT_UPDATED
fi
packages=(wine64 wine32:i386)
[ $mode = native ] || packages+=(qemu-user-static libc6-dev)
ensure_packages "${packages[@]}"
for f in "$wine64" "$wine32" "$wineserver"; do
  [ -x "$f" ] || die "$f is missing"
done

[ $mode = native ] || register_emulation
version=$("$wine32" --version 2>&1) || true
case $version in
  wine-*) ;;
  *) die "Wine's 32-bit loader does not start: $version" ;;
esac

make_prefix
echo "$mode" >"$QUORVIN_I386_MODE_FILE"
log "ready ($mode, $version) in $(($(date +%s) - start)) s"
