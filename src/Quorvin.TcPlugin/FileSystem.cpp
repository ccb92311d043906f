/*
 * Resolves names to absolute paths, reports a file's length and last-write time, and reads a whole
 * file, turning each Win32 failure into a FileError with a reason and, where the system gives one,
 * its error code. Query and the open for reading first set SEM_FAILCRITICALERRORS for their scope
 * through ThreadErrorMode. Query falls back from the attribute call to the file's directory entry
 * when the path exists but refuses the query. ReadAll trusts a positive reported size and reads
 * exactly that many bytes; a size of zero is read in chunks until the end.
 */
#include "Quorvin.TcPlugin/FileSystem.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Quorvin.TcPlugin/FileError.h"
#include "Quorvin.TcPlugin/ThreadErrorMode.h"
#include "Quorvin.TcPlugin/UniqueFindHandle.h"
#include "Quorvin.TcPlugin/UniqueHandle.h"
#include "Quorvin.TcPlugin/WideText.h"

namespace quorvin {
namespace {

// A file reported as empty may still deliver bytes (a device or a virtual
// file); it is read in pieces of this size.
constexpr DWORD kUnsizedChunk = 64 * 1024;

// Example: high 1 and low 2 give 4294967298. A high half with its top bit set gives a negative
// result.
std::int64_t Join(DWORD high, DWORD low) noexcept {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

FileStamp StampOf(DWORD attributes, DWORD size_high, DWORD size_low, const FILETIME& written) {
  // Thrown without a system code, so a directory looks like a missing file to callers.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) throw FileError(FileError::Reason::NotFound);
  return FileStamp{Join(size_high, size_low), Join(written.dwHighDateTime, written.dwLowDateTime)};
}

// Query refusals for a path that exists; its directory entry still has the data.
bool RefusedButPresent(DWORD error) noexcept {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
         error == ERROR_LOCK_VIOLATION;
}

UniqueHandle OpenForReading(const std::u16string& full_path) {
  const ThreadErrorMode no_dialog(SEM_FAILCRITICALERRORS);
  // FILE_SHARE_READ only: while this handle is open a writer cannot open the file, and while a
  // writer holds it this open fails.
  UniqueHandle file(::CreateFileW(AsWide(full_path.c_str()), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) throw FileError(FileError::Reason::OpenFailed, ::GetLastError());
  return file;
}

std::vector<std::uint8_t> ReadUnsized(HANDLE file) {
  std::vector<std::uint8_t> bytes;
  for (;;) {
    const std::size_t filled = bytes.size();
    // Grows by one chunk, then trims to what arrived. Example: 100 bytes read leave size 100, and
    // the next pass's zero-byte read returns those 100.
    bytes.resize(filled + kUnsizedChunk);
    DWORD got = 0;
    if (!::ReadFile(file, bytes.data() + filled, kUnsizedChunk, &got, nullptr)) {
      throw FileError(FileError::Reason::ReadFailed, ::GetLastError());
    }
    bytes.resize(filled + got);
    if (got == 0) return bytes;
    // Checked only after a read that delivered bytes, so the buffer passes the limit by less than
    // one chunk before this throws.
    if (bytes.size() > static_cast<std::size_t>(FileSystem::kMaxFileLength)) {
      throw FileError(FileError::Reason::TooLong);
    }
  }
}

}  // namespace

std::u16string FileSystem::FullPath(const std::u16string& name) {
  // Checked here because the system would read a name with a zero unit only
  // up to that unit, and treats blank names differently across versions.
  if (name.find_first_not_of(u' ') == std::u16string::npos ||
      name.find(u'\0') != std::u16string::npos) {
    throw FileError(FileError::Reason::InvalidName);
  }
  // Most full paths fit MAX_PATH: built on the stack, then copied once.
  wchar_t on_stack[MAX_PATH];
  DWORD length = ::GetFullPathNameW(AsWide(name.c_str()), MAX_PATH, on_stack, nullptr);
  if (length == 0) throw FileError(FileError::Reason::InvalidName, ::GetLastError());
  std::u16string full_path;
  // GetFullPathNameW returns the length without the zero when it fits, and the room needed with
  // the zero when it does not, so a result below MAX_PATH means success.
  if (length < MAX_PATH) {
    full_path.resize(length);
    std::memcpy(full_path.data(), on_stack, length * sizeof(char16_t));
    return full_path;
  }
  DWORD capacity = length;
  for (;;) {
    full_path.resize(capacity);
    // Example: a 300-unit path first returns 301; with room 301 it returns 300, below the
    // capacity, and the string is trimmed to 300. The loop repeats if the needed room grows
    // between calls.
    length = ::GetFullPathNameW(AsWide(name.c_str()), capacity, AsWide(full_path.data()), nullptr);
    if (length == 0) throw FileError(FileError::Reason::InvalidName, ::GetLastError());
    if (length < capacity) {
      full_path.resize(length);
      return full_path;
    }
    // Too small: `length` is the room needed, zero included.
    capacity = length;
  }
}

FileStamp FileSystem::Query(const std::u16string& full_path) {
  const ThreadErrorMode no_dialog(SEM_FAILCRITICALERRORS);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (::GetFileAttributesExW(AsWide(full_path.c_str()), GetFileExInfoStandard, &data)) {
    return StampOf(data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow,
                   data.ftLastWriteTime);
  }
  const DWORD error = ::GetLastError();
  // Any other error, a missing path included, becomes NotFound with the system code kept.
  if (!RefusedButPresent(error)) throw FileError(FileError::Reason::NotFound, error);

  WIN32_FIND_DATAW entry{};
  // Reads the length and time from the directory entry without opening the file.
  const UniqueFindHandle search(::FindFirstFileW(AsWide(full_path.c_str()), &entry));
  if (!search) throw FileError(FileError::Reason::NotFound, ::GetLastError());
  return StampOf(entry.dwFileAttributes, entry.nFileSizeHigh, entry.nFileSizeLow,
                 entry.ftLastWriteTime);
}

std::vector<std::uint8_t> FileSystem::ReadAll(const std::u16string& full_path) {
  const UniqueHandle file = OpenForReading(full_path);
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.Get(), &size)) {
    throw FileError(FileError::Reason::ReadFailed, ::GetLastError());
  }
  if (size.QuadPart > kMaxFileLength) throw FileError(FileError::Reason::TooLong);
  // Zero or less is not trusted as the real length; ReadUnsized reads until ReadFile delivers
  // nothing.
  if (size.QuadPart <= 0) return ReadUnsized(file.Get());

  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // Cannot lose bits: the size was checked against kMaxFileLength above.
    const DWORD wanted = static_cast<DWORD>(bytes.size() - filled);
    DWORD got = 0;
    if (!::ReadFile(file.Get(), bytes.data() + filled, wanted, &got, nullptr)) {
      throw FileError(FileError::Reason::ReadFailed, ::GetLastError());
    }
    // The file ended before its reported size; throwing keeps a buffer with an unfilled tail from
    // being returned.
    if (got == 0) throw FileError(FileError::Reason::EndOfFile);
    filled += got;
  }
  return bytes;
}

}  // namespace quorvin
