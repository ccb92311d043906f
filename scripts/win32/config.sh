# Sourced by the 32-bit Windows set-up and its runner: where their state lives.

# A 64-bit Wine prefix with the 32-bit (syswow64) half, for the test programs.
QUORVIN_WOW64_PREFIX=${QUORVIN_WOW64_PREFIX:-$HOME/.cache/quorvin/wow64}
# Written by setup.sh: "native" or "emulated".
QUORVIN_I386_MODE_FILE=$QUORVIN_WOW64_PREFIX/.quorvin-i386
# Only where the kernel cannot start 32-bit programs: the binfmt_misc entry
# and the helpers it runs. The entry is machine-wide, so are they.
QUORVIN_I386_ENTRY=quorvin-i386
QUORVIN_I386_HOME=/opt/quorvin-i386
QUORVIN_BINFMT=/proc/sys/fs/binfmt_misc
