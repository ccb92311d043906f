/*
 * Sends text to standard output. The constructor checks once whether the handle is a console.
 * Write then either gives UTF-16 straight to the console or converts it to UTF-8 bytes for a file
 * or pipe. WriteAnsi widens code-page bytes to UTF-16 first, so both methods end in Write.
 */
#include "ConsoleOut.h"

#include <string>
#include <string_view>

namespace quorvin {

ConsoleOut::ConsoleOut() noexcept : out_(::GetStdHandle(STD_OUTPUT_HANDLE)), console_(false) {
  DWORD mode = 0;
  // GetConsoleMode succeeds only for a console handle, so redirected output leaves console_ false
  // and Write takes the UTF-8 path.
  console_ = out_ != nullptr && out_ != INVALID_HANDLE_VALUE && ::GetConsoleMode(out_, &mode);
}

void ConsoleOut::Write(std::wstring_view text) {
  if (text.empty() || out_ == nullptr || out_ == INVALID_HANDLE_VALUE) return;
  const auto units = static_cast<int>(text.size());
  DWORD done = 0;
  if (console_) {
    ::WriteConsoleW(out_, text.data(), static_cast<DWORD>(units), &done, nullptr);
    return;
  }
  // Called first with no buffer so that it returns the byte count needed; zero means the
  // conversion failed, and nothing is written.
  const int bytes =
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return;
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), units, utf8.data(), bytes, nullptr, nullptr);
  ::WriteFile(out_, utf8.data(), static_cast<DWORD>(bytes), &done, nullptr);
}

void ConsoleOut::WriteAnsi(std::string_view bytes) {
  if (bytes.empty()) return;
  const auto length = static_cast<int>(bytes.size());
  const int units = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
  if (units <= 0) return;
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, wide.data(), units);
  Write(wide);
}

}  // namespace quorvin
