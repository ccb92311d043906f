#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvin {

// What one attribute query reports about a file.
struct FileStamp {
  std::int64_t Length = 0;
  std::int64_t WriteTime = 0;  // last write, 100 ns units since 1601 (UTC)
};

// The plugin's only contact with the Windows file system. Stateless; every
// function may run on any number of threads at once. Failures throw FileError.
class FileSystem {
 public:
  // Largest file that is read; the byte count must stay a 32-bit signed number.
  static constexpr std::int64_t kMaxFileLength = 0x7FFFFFC7;

  // The name made absolute against the current directory. An empty name, one
  // of spaces only and one holding a zero unit are invalid.
  static std::u16string FullPath(const std::u16string& name);

  // Size and last-write time of an existing file; a directory counts as missing.
  static FileStamp Query(const std::u16string& full_path);

  // The whole file in one buffer of exactly its size.
  static std::vector<std::uint8_t> ReadAll(const std::u16string& full_path);
};

}  // namespace quorvin
