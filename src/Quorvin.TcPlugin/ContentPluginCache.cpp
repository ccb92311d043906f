#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Quorvin.Core/XexFile.h"
#include "Quorvin.TcPlugin/ContentPlugin.h"
#include "Quorvin.TcPlugin/FileSystem.h"

namespace quorvin {

std::shared_ptr<const XexFile> ContentPlugin::GetOrLoad(const std::optional<std::u16string>& path) {
  if (!path) return nullptr;

  const std::u16string full_path = FileSystem::FullPath(*path);
  // The only query of this request: both the compare and the store use it.
  const FileStamp stamp = FileSystem::Query(full_path);
  {
    std::scoped_lock lock(CacheLock);
    if (CachedPath == *path && CachedWriteTime == stamp.WriteTime && CachedLength == stamp.Length) {
      return CachedFile;
    }
  }

  const std::vector<std::uint8_t> bytes = FileSystem::ReadAll(full_path);
  std::shared_ptr<const XexFile> file;
  if (XexFile::LooksLikeXex(bytes)) file = std::make_shared<const XexFile>(XexFile::Parse(bytes));

  // Built outside the lock and swapped in, so the store cannot fail half-way
  // and the replaced entry is freed only after the lock is released.
  std::optional<std::u16string> replaced_path = *path;
  std::shared_ptr<const XexFile> replaced_file = file;
  {
    std::scoped_lock lock(CacheLock);
    CachedPath.swap(replaced_path);
    CachedFile.swap(replaced_file);
    CachedLength = stamp.Length;
    CachedWriteTime = stamp.WriteTime;
  }
  return file;
}

}  // namespace quorvin
