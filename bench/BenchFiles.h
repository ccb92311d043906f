#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvin::bench {

// A generated binary load file and the number of blocks it holds.
struct BenchFile {
  std::string Name;
  std::vector<std::uint8_t> Bytes;
  std::size_t Blocks = 0;
};

// One marker and one block $0000-$FFFF: 64 KiB of data.
BenchFile OneLargeBlock();
// One marker and 256 blocks $0000-$FFFF: 16 MiB of data.
BenchFile ManyLargeBlocks();
// One marker and 262,144 blocks of one byte each: the per-block cost.
BenchFile TinyBlocks();

}  // namespace quorvin::bench
