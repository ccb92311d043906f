#include "Quorvin.Core/XexFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace quorvin {

namespace {

constexpr std::int32_t kRunVector = 0x02E0;   // RUNAD, $02E0-$02E1
constexpr std::int32_t kInitVector = 0x02E2;  // INITAD, $02E2-$02E3
constexpr std::int32_t kVectorsEnd = 0x02E3;

std::int32_t WordAt(const XexFile::VectorBuffer& vectors, std::size_t low) noexcept {
  return static_cast<std::int32_t>(vectors[low]) +
         256 * static_cast<std::int32_t>(vectors[low + 1]);
}

}  // namespace

// The model itself needs no constructor of its own: the member initialisers in
// the header give three empty lists, FileLength 0, HeaderCount 0,
// StartsWithHeader false and no Run.

void XexFile::ApplyVectors(const XexSegment& segment, VectorBuffer& vectors) {
  const std::int32_t first = std::max(segment.Start, kRunVector);
  const std::int32_t last = std::min(segment.End, kVectorsEnd);
  bool run_written = false;
  bool init_written = false;
  for (std::int32_t address = first; address <= last; ++address) {
    vectors[static_cast<std::size_t>(address - kRunVector)] =
        segment.Data[static_cast<std::size_t>(address - segment.Start)];
    if (address < kInitVector) {
      run_written = true;
    } else {
      init_written = true;
    }
  }
  // Run first, then Inits; neither reads what the other writes.
  if (run_written) {
    Run = WordAt(vectors, 0);
  }
  if (init_written) {
    Inits.push_back(WordAt(vectors, 2));
  }
}

}  // namespace quorvin
