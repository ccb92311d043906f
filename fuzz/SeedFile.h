#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvin::fuzz {

// One input of a seed file and the line it came from.
struct Seed {
  std::int32_t Line = 0;
  std::vector<std::uint8_t> Bytes;
};

// A seed file holds one input per line as pairs of hex digits, spaces between
// pairs allowed; "#" starts a comment and lines without bytes are skipped.
// On failure `error` names the file and the line.
[[nodiscard]] bool TryReadSeedFile(const std::string& path, std::vector<Seed>& seeds,
                                   std::string& error);

}  // namespace quorvin::fuzz
