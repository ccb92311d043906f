#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvin::fuzz {

// The value of an address text: "$" and exactly four upper-case hex digits.
// Absent for any other text.
std::optional<std::int32_t> ReadAddressText(std::u16string_view text);

}  // namespace quorvin::fuzz
