#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Value requests made the way the host makes them, with the whole value
// buffer kept so that a test sees every byte the plugin touched.
namespace quorvin {

// Every buffer starts filled with this; a byte still holding it was not written.
constexpr std::uint8_t kUntouched = 0xCC;

// Result codes of the host interface.
constexpr std::int32_t kNoSuchField = -1;
constexpr std::int32_t kFileError = -2;
constexpr std::int32_t kFieldEmpty = -3;

struct Answer {
  std::int32_t Result;
  std::vector<std::uint8_t> Buffer;  // the whole value buffer after the call
  bool operator==(const Answer&) const = default;
};
void PrintTo(const Answer& answer, std::ostream* out);

// The buffer is `size` bytes plus slack, so writes beyond `size` or beyond
// the four bytes of a number show.
Answer AskAnsi(const char* name, std::int32_t field, std::int32_t size = 256, std::int32_t unit = 0,
               std::int32_t flags = 0);
Answer AskWide(const wchar_t* name, std::int32_t field, std::int32_t size = 256,
               std::int32_t unit = 0, std::int32_t flags = 0);
Answer Ask(const std::wstring& path, std::int32_t field, bool wide, std::int32_t size = 256);

// What a file shows in its eleven fields: decimal text for the number and
// boolean fields, the text for string fields, nullptr for an empty field.
using FieldValues = std::array<const char16_t*, 11>;

// The answer that `value` of `field` gives with a buffer large enough for it.
Answer Expected(std::int32_t field, const char16_t* value, bool wide, std::int32_t size = 256);

// An answer that writes nothing.
Answer Untouched(std::int32_t result, std::int32_t size = 256);

// Text in the system ANSI code page, converted as the plugin converts it.
std::string ToAnsi(std::u16string_view text);

// The file name in the ANSI code page, for ContentGetValue.
std::string AnsiName(const std::wstring& path);

}  // namespace quorvin
