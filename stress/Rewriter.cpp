#include "Rewriter.h"

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <stdexcept>
#include <string>

#include "Quorvin.TcPlugin/UniqueHandle.h"
#include "StressFile.h"
#include "TestFiles.h"

namespace quorvin {

namespace {

// Readers hold a file for moments only; a rewrite kept out longer than this
// means one of them never lets go.
constexpr ULONGLONG kPatienceMs = 10000;

[[noreturn]] void Fail(const char* what, DWORD error) {
  throw std::runtime_error(std::string(what) + " failed (error " + std::to_string(error) + ")");
}

// Retries `attempt` while readers keep the file open, and asks them to leave
// it alone meanwhile: many readers would otherwise keep a rewrite out for
// long.
template <typename Attempt>
void Retry(StressFile& file, const char* what, Attempt attempt) {
  const ULONGLONG deadline = ::GetTickCount64() + kPatienceMs;
  for (;;) {
    const DWORD error = attempt();
    if (error == ERROR_SUCCESS) break;
    if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) ||
        ::GetTickCount64() > deadline) {
      file.RewriteWaiting = false;
      Fail(what, error);
    }
    file.RewriteWaiting = true;
    ::SwitchToThread();
  }
  file.RewriteWaiting = false;
}

void WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
  DWORD written = 0;
  if (::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ==
          FALSE ||
      written != bytes.size()) {
    Fail("WriteFile", ::GetLastError());
  }
}

void StampWriteTime(HANDLE file, std::int64_t time) {
  const auto bits = static_cast<std::uint64_t>(time);
  const FILETIME write_time{static_cast<DWORD>(bits & 0xFFFFFFFFu), static_cast<DWORD>(bits >> 32)};
  if (::SetFileTime(file, nullptr, nullptr, &write_time) == FALSE) {
    Fail("SetFileTime", ::GetLastError());
  }
}

// Truncates the file and writes it in two pieces with a pause between, and
// lets others read meanwhile: only the plugin's own sharing keeps it from
// reading half a file.
void RewriteInPlace(StressFile& stressed, std::span<const std::uint8_t> bytes, std::int64_t time) {
  Retry(stressed, "CreateFileW", [&]() -> DWORD {
    const UniqueHandle file(::CreateFileW(stressed.Path.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                          nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return ::GetLastError();
    const std::size_t half = bytes.size() / 2;
    WriteAll(file.Get(), bytes.first(half));
    ::SwitchToThread();
    WriteAll(file.Get(), bytes.subspan(half));
    StampWriteTime(file.Get(), time);
    return ERROR_SUCCESS;
  });
}

// A sibling file, written before the rewrite starts: no reader looks at it.
std::wstring Sibling(const StressFile& stressed, std::span<const std::uint8_t> bytes,
                     std::int64_t time) {
  const std::wstring fresh = stressed.Path + L".new";
  WriteBytes(fresh, bytes);
  SetWriteTime(fresh, time);
  return fresh;
}

void MoveOver(StressFile& stressed, const std::wstring& fresh) {
  Retry(stressed, "MoveFileExW", [&]() -> DWORD {
    if (::MoveFileExW(fresh.c_str(), stressed.Path.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE) {
      return ERROR_SUCCESS;
    }
    return ::GetLastError();
  });
}

}  // namespace

void Rewriter::Run(const std::atomic<bool>& stop) noexcept {
  try {
    do {
      for (StressFile& file : files_) Rewrite(file);
      ++rounds_;
    } while (!stop);
  } catch (const std::exception& error) {
    error_ = error.what();
  } catch (...) {
    error_ = "unknown failure";
  }
}

void Rewriter::Rewrite(StressFile& file) {
  const std::size_t next = (file.Current + 1) % file.Versions.size();
  const std::span<const std::uint8_t> bytes = file.Versions[next].Bytes;
  const std::int64_t time = file.WriteTime + kWriteTimeStep;
  const bool in_place = rewrites_ % 2 == 0;
  const std::wstring fresh = in_place ? std::wstring() : Sibling(file, bytes, time);
  ++file.Busy;
  if (in_place) {
    RewriteInPlace(file, bytes, time);
  } else {
    MoveOver(file, fresh);
  }
  file.Current = next;
  file.WriteTime = time;
  ++file.Busy;
  ++rewrites_;
}

}  // namespace quorvin
