/*
 * Owns one file handle and closes it with CloseHandle on destruction. Moving out leaves the source
 * holding INVALID_HANDLE_VALUE, which is never closed; assignment is deleted, so an owned handle
 * is never replaced.
 */
#pragma once

#include <utility>

#include <windows.h>

namespace quorvin {

// CreateFileW signals failure with INVALID_HANDLE_VALUE, not nullptr.
class UniqueHandle {
 public:
  explicit UniqueHandle(HANDLE h = INVALID_HANDLE_VALUE) noexcept : h_(h) {}
  UniqueHandle(UniqueHandle&& o) noexcept : h_(std::exchange(o.h_, INVALID_HANDLE_VALUE)) {}
  UniqueHandle& operator=(UniqueHandle&&) = delete;
  ~UniqueHandle() {
    if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
  }
  HANDLE Get() const noexcept { return h_; }
  explicit operator bool() const noexcept { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

}  // namespace quorvin
