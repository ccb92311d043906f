/*
 * Answers read-only questions about a parsed file: the address text, a format test that needs no
 * full parse, validity, the total declared size and the address extremes. None of these reads
 * block data, only Start and End.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "Quorvin.Core/XexFile.h"

namespace quorvin {

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

std::int32_t WordAt(std::span<const std::uint8_t> bytes, std::size_t low) noexcept {
  return static_cast<std::int32_t>(bytes[low]) + 256 * static_cast<std::int32_t>(bytes[low + 1]);
}

}  // namespace

std::u16string XexFile::FormatAddress(std::int32_t address) {
  // Conversion to unsigned is modulo 2^32, so -1 keeps its low bits $FFFF.
  const std::uint32_t value = static_cast<std::uint32_t>(address) & 0xFFFFu;
  // Five '$' characters, of which positions 1 to 4 are overwritten by digits.
  std::u16string text(5, u'$');
  for (std::size_t digit = 0; digit < 4; ++digit) {
    // Shifts of 12, 8, 4 and 0 put the most significant nibble first, so $02E0 gives the digits 0,
    // 2, E and 0.
    const std::uint32_t shift = 12u - 4u * static_cast<std::uint32_t>(digit);
    text[digit + 1] = kHexDigits[(value >> shift) & 0xFu];
  }
  return text;
}

bool XexFile::LooksLikeXex(std::span<const std::uint8_t> bytes) noexcept {
  // Six bytes are the marker, the start word and the end word of the first block.
  if (bytes.size() < 6 || bytes[0] != 0xFF || bytes[1] != 0xFF) {
    return false;
  }
  // Only the first block's range is tested; FF FF 00 20 03 20 gives $2000 <= $2003 and answers
  // true.
  return WordAt(bytes, 2) <= WordAt(bytes, 4);
}

bool XexFile::IsValid() const noexcept {
  // Needs all three conditions, so a file with a marker and no defect but no block is still
  // invalid.
  return StartsWithHeader && Problems.empty() && !Segments.empty();
}

std::int32_t XexFile::DataBytes() const noexcept {
  // Summed in 64 bits: only a file above 2 GiB could pass the 32-bit result,
  // and it gets the largest value rather than an overflow.
  std::int64_t sum = 0;
  for (const XexSegment& segment : Segments) {
    sum += std::int64_t{segment.End} - segment.Start + 1;
  }
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

std::optional<std::int32_t> XexFile::LowestAddress() const noexcept {
  if (Segments.empty()) {
    return std::nullopt;
  }
  // Seeded from the first block, so no sentinel value is needed; the same holds for
  // HighestAddress.
  std::int32_t lowest = Segments.front().Start;
  for (const XexSegment& segment : Segments) {
    lowest = std::min(lowest, segment.Start);
  }
  return lowest;
}

std::optional<std::int32_t> XexFile::HighestAddress() const noexcept {
  if (Segments.empty()) {
    return std::nullopt;
  }
  std::int32_t highest = Segments.front().End;
  for (const XexSegment& segment : Segments) {
    highest = std::max(highest, segment.End);
  }
  return highest;
}

}  // namespace quorvin
