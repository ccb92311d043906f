#pragma once

#include <cstdint>
#include <string_view>

namespace quorvin {

// Writes UTF-16 text into host buffers: always inside the buffer, always
// zero-terminated, nothing at all for a null buffer or one with no room for
// the zero. Stateless and reentrant.
class StringCopy {
 public:
  // Converts to the system ANSI code page; text that does not fit in `size`
  // bytes becomes an empty string.
  static void CopyToAnsi(std::u16string_view text, char* destination, std::int32_t size) noexcept;
  // Copies unit by unit; text longer than `count` - 1 units is cut.
  static void CopyToWide(std::u16string_view text, char16_t* destination,
                         std::int32_t count) noexcept;
};

}  // namespace quorvin
