#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Quorvin.Core/XexSegment.h"

namespace quorvin {

// One analysed binary load file. Built only by Parse and never changed
// afterwards, so any number of threads may read one instance.
class XexFile {
 public:
  // The bytes last written to $02E0, $02E1, $02E2 and $02E3 during one analysis.
  using VectorBuffer = std::array<std::uint8_t, 4>;

  // Never fails on content: defects become entries of Problems. Only reads the
  // bytes, and only during the call; blocks own copies of their data.
  static XexFile Parse(std::span<const std::uint8_t> bytes);

  // Takes the run and init addresses from what `segment` loads into
  // $02E0-$02E3, combined with what earlier blocks left in `vectors`.
  void ApplyVectors(const XexSegment& segment, VectorBuffer& vectors);

  // "$" and the low 16 bits as four upper-case hex digits, under any locale.
  static std::u16string FormatAddress(std::int32_t address);
  // Quick format test on the first six bytes: a marker, then start <= end.
  static bool LooksLikeXex(std::span<const std::uint8_t> bytes) noexcept;

  bool IsValid() const noexcept;
  // Sum of the declared block lengths, however many bytes the file held.
  std::int32_t DataBytes() const noexcept;
  // Absent when there is no block.
  std::optional<std::int32_t> LowestAddress() const noexcept;
  std::optional<std::int32_t> HighestAddress() const noexcept;

  std::vector<XexSegment> Segments;
  std::vector<std::u16string> Problems;
  std::vector<std::int32_t> Inits;
  std::int64_t FileLength = 0;
  std::int32_t HeaderCount = 0;
  bool StartsWithHeader = false;
  std::optional<std::int32_t> Run;
};

}  // namespace quorvin
