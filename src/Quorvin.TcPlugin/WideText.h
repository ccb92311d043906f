#pragma once

namespace quorvin {

// Text is char16_t inside; Win32 takes the same UTF-16 units as wchar_t.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide text must be UTF-16");

inline const wchar_t* AsWide(const char16_t* text) noexcept {
  return reinterpret_cast<const wchar_t*>(text);
}

inline wchar_t* AsWide(char16_t* text) noexcept { return reinterpret_cast<wchar_t*>(text); }

}  // namespace quorvin
