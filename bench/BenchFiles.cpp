/*
 * Builds three load files in memory for the parse benchmarks. Each starts with one $FFFF marker
 * word and then holds blocks, each made of a start word, an end word and its data bytes.
 * LargeBlocks makes full $0000-$FFFF blocks filled by AppendData, and TinyBlocks makes one-byte
 * blocks whose start equals their end. Each result also records its block count, which ParseBench
 * compares with the number of segments the parser finds.
 */
#include "BenchFiles.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvin::bench {

namespace {

constexpr std::int32_t kLargeBlocks = 256;
constexpr std::int32_t kTinyBlocks = 262'144;
constexpr std::int32_t kBlockLength = 65'536;

// Little-endian: the low byte goes first, so 0xFFFF gives FF FF and 0x4001 gives 01 40.
void AppendWord(std::vector<std::uint8_t>& bytes, std::int32_t word) {
  bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>((word >> 8) & 0xFF));
}

// Data that is neither zero nor a marker, so nothing can be skipped.
void AppendData(std::vector<std::uint8_t>& bytes, std::int32_t length) {
  for (std::int32_t i = 0; i < length; ++i) {
    // Only the low 8 bits are kept, and (i + 256) * 131 has the same low byte as i * 131, so the
    // pattern repeats every 256 bytes: i=0 gives 7, i=1 gives 138.
    bytes.push_back(static_cast<std::uint8_t>((i * 131 + 7) & 0xFF));
  }
}

BenchFile LargeBlocks(const char* name, std::int32_t count) {
  BenchFile file{name, {}, static_cast<std::size_t>(count)};
  // The 2 is for the marker. Each block adds 4 for its two address words plus 65,536 data bytes,
  // which is exactly the length that $0000-$FFFF declares.
  file.Bytes.reserve(2 + static_cast<std::size_t>(count) * (4 + kBlockLength));
  AppendWord(file.Bytes, 0xFFFF);
  for (std::int32_t block = 0; block < count; ++block) {
    AppendWord(file.Bytes, 0x0000);
    AppendWord(file.Bytes, 0xFFFF);
    AppendData(file.Bytes, kBlockLength);
  }
  return file;
}

}  // namespace

BenchFile OneLargeBlock() { return LargeBlocks("OneBlock64K", 1); }

BenchFile ManyLargeBlocks() { return LargeBlocks("LargeBlocks16M", kLargeBlocks); }

BenchFile TinyBlocks() {
  BenchFile file{"TinyBlocks", {}, static_cast<std::size_t>(kTinyBlocks)};
  // Each tiny block takes 5 bytes: two address words and its one data byte.
  file.Bytes.reserve(2 + 5 * static_cast<std::size_t>(kTinyBlocks));
  AppendWord(file.Bytes, 0xFFFF);
  for (std::int32_t block = 0; block < kTinyBlocks; ++block) {
    // Away from the vectors at $02E0-$02E3, so only the block itself costs.
    const std::int32_t address = 0x4000 + (block & 0x3FFF);
    AppendWord(file.Bytes, address);
    AppendWord(file.Bytes, address);
    file.Bytes.push_back(static_cast<std::uint8_t>(block & 0xFF));
  }
  return file;
}

}  // namespace quorvin::bench
