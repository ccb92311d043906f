#pragma once

#include <windows.h>

#include <string_view>

namespace quorvin {

// Standard output for text of any script: UTF-16 straight to a console, UTF-8
// to a file or pipe (the form a log or a Linux terminal under Wine reads).
class ConsoleOut {
 public:
  ConsoleOut() noexcept;

  void Write(std::wstring_view text);
  // Bytes in the system ANSI code page, as the plugin writes them for the host.
  void WriteAnsi(std::string_view bytes);

 private:
  HANDLE out_;
  bool console_;
};

}  // namespace quorvin
