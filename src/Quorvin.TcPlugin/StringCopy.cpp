#include "Quorvin.TcPlugin/StringCopy.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "Quorvin.TcPlugin/WideText.h"

namespace quorvin {

void StringCopy::CopyToAnsi(std::u16string_view text, char* destination,
                            std::int32_t size) noexcept {
  if (destination == nullptr || size < 1) return;
  std::int32_t written = 0;
  // A text too long to state as an int cannot be converted whole: it ends up
  // as the empty string, like any other text that does not fit.
  if (!text.empty() && text.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    // Explicit length: the call neither looks for nor writes a terminating zero.
    written = ::WideCharToMultiByte(CP_ACP, 0, AsWide(text.data()), static_cast<int>(text.size()),
                                    destination, size - 1, nullptr, nullptr);
  }
  // With size 1 the call is a size query and returns the room it would need.
  written = std::clamp(written, 0, size - 1);
  destination[written] = '\0';
}

void StringCopy::CopyToWide(std::u16string_view text, char16_t* destination,
                            std::int32_t count) noexcept {
  if (destination == nullptr || count <= 0) return;
  const std::size_t units = std::min(static_cast<std::size_t>(count - 1), text.size());
  if (units > 0) std::memcpy(destination, text.data(), units * sizeof(char16_t));
  destination[units] = u'\0';
}

}  // namespace quorvin
