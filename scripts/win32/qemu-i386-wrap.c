/* binfmt_misc interpreter for i386 ELF: runs the binary under qemu-i386-static
 * with the MAP_FIXED_NOREPLACE shim preloaded (via an ld prefix that only
 * contains etc/ld.so.preload, so the preload is seen by 32-bit guests only).
 * Registered without the P flag: argv = { wrapper, /path/to/binary, args... } */
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
#ifndef QEMU
#define QEMU "/usr/bin/qemu-i386-static"
#endif
#ifndef LDPREFIX
#define LDPREFIX "/opt/quorvin-i386/qemu-root"
#endif
int main(int argc, char **argv)
{
    char **nargv = calloc(argc + 8, sizeof(*nargv));
    int i, n = 0;
    if (!nargv || argc < 2) { fprintf(stderr, "usage: %s i386-elf [args]\n", argv[0]); return 127; }
    nargv[n++] = (char *)"qemu-i386-static";
    nargv[n++] = (char *)"-L";
    nargv[n++] = (char *)LDPREFIX;
    nargv[n++] = (char *)"-R";
    nargv[n++] = (char *)"0xffff0000";
    for (i = 1; i < argc; i++) nargv[n++] = argv[i];
    nargv[n] = NULL;
    execv(QEMU, nargv);
    perror("qemu-i386-wrap: exec " QEMU);
    return 127;
}
