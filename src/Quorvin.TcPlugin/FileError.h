#pragma once

#include <cstdint>
#include <exception>

namespace quorvin {

// Why the file layer could not hand over a file. Thrown only by FileSystem;
// the value dispatcher turns every one of them into the host's file error.
class FileError : public std::exception {
 public:
  enum class Reason : std::int32_t {
    InvalidName,  // no full path can be made of the name
    NotFound,     // missing, unreachable, or a directory
    OpenFailed,
    TooLong,
    ReadFailed,
    EndOfFile,  // the file shrank while it was read
  };

  // `system_code` is the GetLastError() value of the failing call, or 0.
  explicit FileError(Reason reason, std::uint32_t system_code = 0) noexcept
      : reason_(reason), system_code_(system_code) {}

  Reason Why() const noexcept { return reason_; }
  std::uint32_t SystemCode() const noexcept { return system_code_; }
  const char* what() const noexcept override {
    switch (reason_) {
      case Reason::InvalidName:
        return "invalid file name";
      case Reason::NotFound:
        return "file not found";
      case Reason::OpenFailed:
        return "file cannot be opened";
      case Reason::TooLong:
        return "file too long";
      case Reason::ReadFailed:
        return "file cannot be read";
      case Reason::EndOfFile:
        return "file ended early";
    }
    return "file error";
  }

 private:
  Reason reason_;
  std::uint32_t system_code_;
};

}  // namespace quorvin
