/*
 * Builds the requests the tests send to the plugin's value exports, and the answers they expect
 * back, each as a result code plus a whole buffer. Each buffer is the requested size plus kSlack
 * bytes, filled with kUntouched. An answer compared with Expected or Untouched therefore shows any
 * byte written beyond what the value needs. ToAnsi converts text through the system ANSI code
 * page, and both the expected strings and the ANSI file names go through it.
 */
#include "HostAnswer.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <stdexcept>
#include <string>

#include "TestPlugin.h"

namespace quorvin {

namespace {

// ToAnsi and AnsiName reinterpret char16_t text as wchar_t, which needs the two types to be the
// same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

constexpr std::int32_t kSlack = 16;

std::vector<std::uint8_t> FreshBuffer(std::int32_t size) {
  // A negative size counts as zero, so a request with size -1 still gets a buffer of 16 untouched
  // bytes.
  return std::vector<std::uint8_t>(static_cast<std::size_t>(std::max(size, 0) + kSlack),
                                   kUntouched);
}

bool IsNumberField(std::int32_t field) {
  // The fields answered with a four-byte number; every other field is compared as text.
  return field == 0 || field == 1 || field == 2 || field == 3 || field == 6;
}

}  // namespace

void PrintTo(const Answer& answer, std::ostream* out) {
  *out << "result " << answer.Result << ", bytes";
  std::size_t end = answer.Buffer.size();
  while (end > 0 && answer.Buffer[end - 1] == kUntouched) --end;
  for (std::size_t i = 0; i < end; ++i) {
    *out << ' ' << std::hex << std::setw(2) << std::setfill('0')
         << static_cast<std::int32_t>(answer.Buffer[i]) << std::dec;
  }
  if (end < answer.Buffer.size()) *out << " (rest untouched)";
}

Answer AskAnsi(const char* name, std::int32_t field, std::int32_t size, std::int32_t unit,
               std::int32_t flags) {
  Answer answer{0, FreshBuffer(size)};
  // The whole buffer, slack included, is passed in, but the plugin is told only `size`.
  answer.Result = Plugin().ContentGetValue(name, field, unit, answer.Buffer.data(), size, flags);
  return answer;
}

Answer AskWide(const wchar_t* name, std::int32_t field, std::int32_t size, std::int32_t unit,
               std::int32_t flags) {
  Answer answer{0, FreshBuffer(size)};
  answer.Result = Plugin().ContentGetValueW(name, field, unit, answer.Buffer.data(), size, flags);
  return answer;
}

Answer Ask(const std::wstring& path, std::int32_t field, bool wide, std::int32_t size) {
  return wide ? AskWide(path.c_str(), field, size) : AskAnsi(AnsiName(path).c_str(), field, size);
}

Answer Expected(std::int32_t field, const char16_t* value, bool wide, std::int32_t size) {
  Answer answer{kFieldEmpty, FreshBuffer(size)};
  // nullptr stands for an empty field: result kFieldEmpty with nothing written.
  if (value == nullptr) return answer;
  if (IsNumberField(field)) {
    // The decimal text is parsed and laid out low byte first in four bytes, so "1" gives 01 00 00
    // 00.
    const std::int32_t number = std::stoi(ToAnsi(value));
    const auto bits = static_cast<std::uint32_t>(number);
    for (std::size_t i = 0; i < 4; ++i) {
      answer.Buffer[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    answer.Result = field == 0 ? 6 : 1;
    return answer;
  }
  const std::u16string_view text(value);
  if (wide) {
    // Two bytes per UTF-16 unit plus a two-byte zero: "$2000" needs (5 + 1) * 2 = 12 bytes.
    const std::size_t bytes = (text.size() + 1) * 2;
    // Throws so that a test cannot expect a value its buffer could not hold.
    if (bytes > static_cast<std::size_t>(size)) throw std::invalid_argument("text too long");
    std::memcpy(answer.Buffer.data(), text.data(), text.size() * 2);
    answer.Buffer[bytes - 2] = 0;
    answer.Buffer[bytes - 1] = 0;
    answer.Result = 11;
  } else {
    const std::string ansi = ToAnsi(text);
    if (ansi.size() + 1 > static_cast<std::size_t>(size)) {
      throw std::invalid_argument("text too long");
    }
    std::memcpy(answer.Buffer.data(), ansi.data(), ansi.size());
    answer.Buffer[ansi.size()] = 0;
    answer.Result = 8;
  }
  return answer;
}

Answer Untouched(std::int32_t result, std::int32_t size) {
  return Answer{result, FreshBuffer(size)};
}

std::string ToAnsi(std::u16string_view text) {
  if (text.empty()) return {};
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const auto units = static_cast<int>(text.size());
  const int bytes = ::WideCharToMultiByte(CP_ACP, 0, wide, units, nullptr, 0, nullptr, nullptr);
  // The first call only measures; the second fills a string of exactly that many bytes, with no
  // zero added.
  if (bytes <= 0) throw std::runtime_error("WideCharToMultiByte failed");
  std::string ansi(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide, units, ansi.data(), bytes, nullptr, nullptr);
  return ansi;
}

std::string AnsiName(const std::wstring& path) {
  // std::wstring and char16_t share their unit size, so the path's units are viewed as UTF-16 in
  // place.
  return ToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(path.data()), path.size()));
}

}  // namespace quorvin
