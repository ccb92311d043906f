#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvin {

// Test fixtures only: "FF FF 00 20" becomes the bytes FF FF 00 20. Pairs of hex
// digits in either case; spaces between pairs are ignored. Anything else makes
// the calling test fail.
std::vector<std::uint8_t> HexBytes(std::string_view hex);

}  // namespace quorvin
