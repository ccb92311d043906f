#pragma once

#include <cstdint>
#include <vector>

namespace quorvin {

// What one item of a binary load file turned out to be. The values are fixed.
enum class XexEventKind : std::int32_t {
  Header = 0,             // the word $FFFF where a start address was expected
  Segment = 1,            // a block with its data, possibly fewer bytes than declared
  InvalidRange = 2,       // an end address below its start address
  IncompleteAddress = 3,  // one byte left where a two-byte address was expected
  MissingEndAddress = 4,  // a start address with no complete end address
};

// One event of the reader. Only a Segment owns Data, which its consumer may
// take over; every other kind leaves Data empty and allocates nothing.
struct XexEvent {
  XexEventKind Kind = XexEventKind::Header;
  std::int64_t Offset = 0;  // position of the item's first byte
  std::int32_t Start = 0;
  std::int32_t End = 0;
  std::vector<std::uint8_t> Data;  // End - Start + 1 bytes, zero beyond Loaded
  std::int32_t Loaded = 0;         // bytes of Data taken from the file
  bool IsEndAddress = false;       // IncompleteAddress: the cut word is the end address
};

}  // namespace quorvin
