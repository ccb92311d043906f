/*
 * Checks XexFile's quick format test against its own rule and against the parsed model, and checks
 * that formatted addresses read back to the low 16 bits of their value. CheckFormat runs both, the
 * address check on fixed edge values and on up to eight words taken from the input.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "AddressText.h"
#include "Checks.h"
#include "Quorvin.Core/XexFile.h"
#include "Require.h"

namespace quorvin::fuzz {

namespace {

constexpr std::size_t kQuickTestBytes = 6;
// Input words taken as addresses; a few are enough to vary them.
constexpr std::size_t kInputAddresses = 8;

void CheckLooksLikeXex(std::span<const std::uint8_t> bytes, const XexFile& file) {
  // Fewer than six bytes always give false, whatever they hold.
  const bool expected = bytes.size() >= kQuickTestBytes && bytes[0] == 0xFF && bytes[1] == 0xFF &&
                        WordAt(bytes, 2) <= WordAt(bytes, 4);
  Require(XexFile::LooksLikeXex(bytes) == expected,
          "the quick format test: six bytes, FF FF, start not above end");
  // A heap copy of just the head: a read past it shows as an ASan fault.
  const std::vector<std::uint8_t> head(
      bytes.begin(),
      bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), kQuickTestBytes)));
  Require(XexFile::LooksLikeXex(head) == expected,
          "the quick format test reads only the first six bytes");
  if (expected) {
    Require(file.StartsWithHeader && (!file.Segments.empty() || file.HeaderCount >= 2),
            "a file passing the quick test starts with a marker and a block or a marker");
  }
}

void CheckAddress(std::int32_t value) {
  // For example, -1 must read back as 0xFFFF and 0x10000 as 0, since only the low 16 bits survive.
  Require(ReadAddressText(XexFile::FormatAddress(value)) ==
              static_cast<std::int32_t>(static_cast<std::uint32_t>(value) & 0xFFFFu),
          "an address text is '$' and the low 16 bits in four upper-case hex digits");
}

void CheckAddressTexts(std::span<const std::uint8_t> bytes) {
  for (std::int32_t value :
       {0, 1, 0xFFFF, 0x10000, -1, -2, std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max()}) {
    CheckAddress(value);
  }
  // The limit of 4 * kInputAddresses stops after eight four-byte groups, and a trailing group
  // shorter than four bytes is left out.
  for (std::size_t at = 0; at + 4 <= bytes.size() && at < 4 * kInputAddresses; at += 4) {
    // The word at the later offset forms the high half.
    const std::uint32_t word = static_cast<std::uint32_t>(WordAt(bytes, at)) |
                               static_cast<std::uint32_t>(WordAt(bytes, at + 2)) << 16;
    CheckAddress(static_cast<std::int32_t>(word));
  }
}

}  // namespace

void CheckFormat(std::span<const std::uint8_t> bytes, const XexFile& file) {
  CheckLooksLikeXex(bytes, file);
  CheckAddressTexts(bytes);
}

}  // namespace quorvin::fuzz
