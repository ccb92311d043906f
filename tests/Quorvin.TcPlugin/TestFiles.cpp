/*
 * Builds test input files from hex text and changes them on disk: plain writes, sparse extension,
 * whole-file replacement by a move, and reading or restoring the last-write time. Each helper
 * opens its own handle and closes it on return. Any refused system call becomes a
 * std::runtime_error carrying GetLastError. FreshPath hands out paths in the run folder from one
 * process-wide counter, so tests on any thread get distinct files.
 */
#include "TestFiles.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "Quorvin.TcPlugin/UniqueHandle.h"
#include "TestPlugin.h"

namespace quorvin {

namespace {

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string(what) + " failed (error " +
                           std::to_string(::GetLastError()) + ")");
}

// Accepts either letter case; anything else throws std::invalid_argument, which is not a
// std::runtime_error.
std::int32_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  throw std::invalid_argument("bad hex digit");
}

FILETIME ToFileTime(std::int64_t time) {
  const auto bits = static_cast<std::uint64_t>(time);
  // Splits the 64-bit count into the low and high 32-bit halves that FILETIME holds.
  return FILETIME{static_cast<DWORD>(bits & 0xFFFFFFFFu), static_cast<DWORD>(bits >> 32)};
}

}  // namespace

std::vector<std::uint8_t> HexBytes(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  // high holds the first digit of a pair, or -1 while none is pending. Spaces are skipped even
  // inside a pair, so "2 0" gives high 2 and then the byte 2*16+0 = 0x20.
  std::int32_t high = -1;
  for (const char c : hex) {
    if (c == ' ') continue;
    const std::int32_t digit = HexDigit(c);
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  // A digit still pending at the end, as in "FFF", throws.
  if (high >= 0) throw std::invalid_argument("odd number of hex digits");
  return bytes;
}

std::wstring FreshPath(std::wstring_view stem) {
  // Atomic, so threads calling at once still get distinct numbers; the first path is stem-1.xex.
  static std::atomic<std::int32_t> counter{0};
  return RunFolder() + std::wstring(stem) + L"-" + std::to_wstring(++counter) + L".xex";
}

void WriteBytes(const std::wstring& path, std::span<const std::uint8_t> bytes) {
  // Share mode 0: nothing else may open the file while it is written.
  const UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) Fail("CreateFileW");
  DWORD written = 0;
  // An empty span writes nothing and leaves a zero-length file; a short write counts as a failure.
  if (!bytes.empty() && (::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                     &written, nullptr) == FALSE ||
                         written != bytes.size())) {
    Fail("WriteFile");
  }
}

void WriteSparse(const std::wstring& path, std::span<const std::uint8_t> head,
                 std::int64_t length) {
  // The head is written and closed first. Reopening the file and moving its end to length then
  // grows it, or cuts it when length is below the head size.
  WriteBytes(path, head);
  const UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) Fail("CreateFileW");
  LARGE_INTEGER end{};
  end.QuadPart = length;
  if (::SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) == FALSE) Fail("SetFilePointerEx");
  if (::SetEndOfFile(file.Get()) == FALSE) Fail("SetEndOfFile");
}

void ReplaceBytes(const std::wstring& path, std::span<const std::uint8_t> bytes) {
  // The sibling lives in the same folder, so the move is a rename within that folder.
  const std::wstring fresh = path + L".new";
  WriteBytes(fresh, bytes);
  // Windows refuses the move while a reader holds the target without
  // delete sharing; such a reader is done within moments.
  for (std::int32_t attempt = 0; attempt < 10000; ++attempt) {
    // At most 10000 tries with Sleep(1) between them, so the loop waits at least ten seconds
    // before giving up.
    if (::MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE) return;
    ::Sleep(1);
  }
  Fail("MoveFileExW");
}

std::int64_t WriteTime(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) == FALSE) {
    Fail("GetFileAttributesExW");
  }
  // Rejoins the two halves; ToFileTime does the reverse split.
  return static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
      data.ftLastWriteTime.dwLowDateTime);
}

void SetWriteTime(const std::wstring& path, std::int64_t time) {
  // Opens only for attribute writes and lets others read and write, so the time can be set while a
  // reader holds the file.
  const UniqueHandle file(::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) Fail("CreateFileW");
  const FILETIME write_time = ToFileTime(time);
  if (::SetFileTime(file.Get(), nullptr, nullptr, &write_time) == FALSE) Fail("SetFileTime");
}

void RewriteKeepingTime(const std::wstring& path, std::span<const std::uint8_t> bytes) {
  const std::int64_t before = WriteTime(path);
  WriteBytes(path, bytes);
  SetWriteTime(path, before);
  // Reads the time back to confirm that the restore took effect.
  if (WriteTime(path) != before) throw std::runtime_error("last-write time did not stay");
}

void MakeFolder(const std::wstring& path) {
  if (::CreateDirectoryW(path.c_str(), nullptr) == FALSE) Fail("CreateDirectoryW");
}

}  // namespace quorvin
