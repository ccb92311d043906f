#pragma once

#include <windows.h>

namespace quorvin {

// Adds to the calling thread's error mode for one scope and restores the old
// one, so that a drive without a medium fails a call instead of showing a
// dialog; the bits the host set stay as they are.
class ThreadErrorMode {
 public:
  explicit ThreadErrorMode(DWORD mode) noexcept
      : changed_(::SetThreadErrorMode(::GetThreadErrorMode() | mode, &old_mode_) != FALSE) {}
  ThreadErrorMode(const ThreadErrorMode&) = delete;
  ThreadErrorMode& operator=(const ThreadErrorMode&) = delete;
  ~ThreadErrorMode() {
    if (changed_) ::SetThreadErrorMode(old_mode_, nullptr);
  }

 private:
  DWORD old_mode_ = 0;
  bool changed_;
};

}  // namespace quorvin
