#pragma once

#include <string>

namespace quorvin {

// A folder of its own under the user's temporary folder, made on
// construction and removed with everything in it on destruction, so that runs
// side by side never see each other's files.
class TempFolder {
 public:
  // Throws std::runtime_error when no folder can be made.
  explicit TempFolder(const std::wstring& prefix);
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  // Full path, ending with a backslash.
  const std::wstring& Path() const noexcept { return path_; }

 private:
  std::wstring path_;
};

}  // namespace quorvin
