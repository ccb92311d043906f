/*
 * Owns one search handle from FindFirstFileW and ends it with FindClose on destruction.
 * INVALID_HANDLE_VALUE marks an empty owner, which is never closed.
 */
#pragma once

#include <windows.h>

#include <utility>

namespace quorvin {

// A FindFirstFileW search, closed with FindClose rather than CloseHandle.
class UniqueFindHandle {
 public:
  explicit UniqueFindHandle(HANDLE h = INVALID_HANDLE_VALUE) noexcept : h_(h) {}
  // Leaves the source empty; assignment is deleted, so an owned search is never replaced.
  UniqueFindHandle(UniqueFindHandle&& o) noexcept : h_(std::exchange(o.h_, INVALID_HANDLE_VALUE)) {}
  UniqueFindHandle& operator=(UniqueFindHandle&&) = delete;
  ~UniqueFindHandle() {
    if (h_ != INVALID_HANDLE_VALUE) ::FindClose(h_);
  }
  HANDLE Get() const noexcept { return h_; }
  explicit operator bool() const noexcept { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

}  // namespace quorvin
