#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Quorvin.Core/XexFile.h"
#include "Quorvin.TcPlugin/FieldDef.h"

namespace quorvin {

// The plugin's logic behind the exports: the field table, the value
// dispatcher, the one-entry file cache and the string writer. Static only;
// every member may be used from any number of threads at once.
class ContentPlugin {
 public:
  static const std::array<FieldDef, 11> Fields;

  // Answers one value request: the host's type code of what was written, or
  // kNoSuchField, kFileError or kFieldEmpty (nothing written then).
  static std::int32_t GetValue(const std::optional<std::u16string>& path, std::int32_t field,
                               void* value, std::int32_t size, bool wide);

  // The model of the named file, or none for an absent name or a file that is
  // not a binary load file. Throws FileError when the file cannot be had.
  static std::shared_ptr<const XexFile> GetOrLoad(const std::optional<std::u16string>& path);

  // Writes text as UTF-16 (wide) or ANSI within `size` bytes; returns 11 or 8.
  static std::int32_t WriteString(void* value, std::u16string_view text, std::int32_t size,
                                  bool wide);

 private:
  // The one cache entry; read and written only under CacheLock, all four at once.
  static inline std::mutex CacheLock;
  static inline std::optional<std::u16string> CachedPath;
  static inline std::shared_ptr<const XexFile> CachedFile;
  static inline std::int64_t CachedLength = 0;
  static inline std::int64_t CachedWriteTime = 0;
};

}  // namespace quorvin
