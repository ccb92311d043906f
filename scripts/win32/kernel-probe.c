/* A 32-bit x86 Linux program that only exits with 42: when it does, the
 * kernel starts 32-bit programs itself. No libc, so it builds without 32-bit
 * libraries. */
void _start(void) {
  __asm__ volatile("int $0x80" : : "a"(1), "b"(42)); /* exit(42) */
  for (;;) {
  }
}
