#include "AddressText.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvin::fuzz {

// Reads "$" plus four upper-case hex digits as a number.
std::optional<std::int32_t> ReadAddressText(std::u16string_view text) {
  if (text.size() != 5 || text[0] != u'$') {
    return std::nullopt;
  }
  std::int32_t value = 0;
  for (char16_t digit : text.substr(1)) {
    std::int32_t nibble = 0;
    if (digit >= u'0' && digit <= u'9') {
      nibble = digit - u'0';
    } else if (digit >= u'A' && digit <= u'F') {
      // Lower-case digits are rejected, so "$1a2F" gives no value.
      nibble = digit - u'A' + 10;
    } else {
      return std::nullopt;
    }
    // For "$02E0", the value goes 0, 2, 0x2E, then 0x2E0, which is 736.
    value = value * 16 + nibble;
  }
  return value;
}

}  // namespace quorvin::fuzz
