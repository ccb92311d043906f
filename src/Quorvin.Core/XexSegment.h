#pragma once

#include <cstdint>
#include <vector>

namespace quorvin {

// One data block of a binary load file, made only by XexFile::Parse.
struct XexSegment {
  std::vector<std::uint8_t> Data;  // End - Start + 1 bytes, zero beyond Loaded
  std::int64_t Offset = 0;         // position of the start-address word
  std::int32_t Number = 0;         // 1-based position in XexFile::Segments
  std::int32_t Start = 0;          // 0 to $FFFE
  std::int32_t End = 0;            // Start to $FFFF
  std::int32_t Loaded = 0;         // bytes the file held for the block
  bool AfterHeader = false;        // a $FFFF marker stands before it
};

}  // namespace quorvin
