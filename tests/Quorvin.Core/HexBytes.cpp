/*
 * Turns a test fixture string into bytes, two hex digits per byte, skipping spaces between pairs.
 * A malformed pair records a non-fatal gtest failure and returns the bytes decoded so far, so the
 * calling test fails on the bad fixture instead of on the code it tests.
 */
#include "HexBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvin {

namespace {

// Yields 0-15 for a hex digit of either case, or -1 for anything else, which the caller treats as
// a bad pair.
int DigitValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

}  // namespace

std::vector<std::uint8_t> HexBytes(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  std::size_t at = 0;
  while (at < hex.size()) {
    if (hex[at] == ' ') {
      ++at;
      continue;
    }
    const int high = DigitValue(hex[at]);
    // A lone digit at the end has no partner, so it counts as a bad pair through the -1.
    const int low = at + 1 < hex.size() ? DigitValue(hex[at + 1]) : -1;
    if (high < 0 || low < 0) {
      ADD_FAILURE() << "bad hex fixture at " << at << ": \"" << hex << "\"";
      return bytes;
    }
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    at += 2;
  }
  return bytes;
}

}  // namespace quorvin
