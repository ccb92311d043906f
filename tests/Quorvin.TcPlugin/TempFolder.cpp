/*
 * Makes a uniquely named folder under the temporary path and deletes it, with its contents, when
 * the object dies. The name joins the prefix, the process id, the tick count and an attempt
 * number. Removal walks the tree depth first, deleting files before their folders.
 */
#include "TempFolder.h"

#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "Quorvin.TcPlugin/UniqueFindHandle.h"

namespace quorvin {

namespace {

// Best effort: a file still held open by a failed test is left behind.
void RemoveTree(const std::wstring& folder) {
  // The search handle lives only inside the inner block, so it is closed before RemoveDirectoryW
  // is asked to remove the folder.
  WIN32_FIND_DATAW entry{};
  {
    // The folder must end with a backslash, so that appending "*" matches all its entries.
    const UniqueFindHandle search(::FindFirstFileW((folder + L"*").c_str(), &entry));
    if (search) {
      do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring path = folder + name;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
          // Subfolders are emptied first, since RemoveDirectoryW removes only empty folders.
          RemoveTree(path + L"\\");
        } else {
          ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
          ::DeleteFileW(path.c_str());
        }
      } while (::FindNextFileW(search.Get(), &entry) != FALSE);
    }
  }
  ::RemoveDirectoryW(folder.c_str());
}

}  // namespace

TempFolder::TempFolder(const std::wstring& prefix) {
  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
  // GetTempPathW returns the needed size when the buffer is too small, so a length over MAX_PATH
  // means the path did not fit.
  if (length == 0 || length > MAX_PATH) throw std::runtime_error("GetTempPathW failed");
  const std::wstring base = std::wstring(temp, length) + prefix +
                            std::to_wstring(::GetCurrentProcessId()) + L"-" +
                            std::to_wstring(static_cast<std::uint64_t>(::GetTickCount64()));
  // A folder that already exists with the same id and tick makes CreateDirectoryW fail, so up to
  // 100 suffixes, "-0" to "-99", are tried before throwing.
  for (std::int32_t attempt = 0; attempt < 100; ++attempt) {
    const std::wstring candidate = base + L"-" + std::to_wstring(attempt);
    if (::CreateDirectoryW(candidate.c_str(), nullptr) != FALSE) {
      path_ = candidate + L"\\";
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() { RemoveTree(path_); }

}  // namespace quorvin
