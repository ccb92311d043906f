/*
 * Makes the system calls that a plugin request cannot avoid, directly and without the plugin. Each
 * throws when any step fails, so a timed floor loop never counts a failed call.
 */
#include "SystemFloors.h"

#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Quorvin.TcPlugin/UniqueHandle.h"

namespace quorvin {

void QueryAttributes(const std::wstring& name) {
  wchar_t full_path[MAX_PATH];
  const DWORD length = ::GetFullPathNameW(name.c_str(), MAX_PATH, full_path, nullptr);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // A length of 0 means the call failed. A length of MAX_PATH or more is the size of buffer
  // needed, so full_path holds no path in that case.
  if (length == 0 || length >= MAX_PATH ||
      ::GetFileAttributesExW(full_path, GetFileExInfoStandard, &data) == FALSE) {
    throw std::runtime_error("attribute query failed");
  }
}

void ReadWhole(const std::wstring& name, std::vector<std::uint8_t>& buffer) {
  const UniqueHandle file(::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD got = 0;
  // A single ReadFile must fill the whole buffer. A file shorter than the buffer, or a short read,
  // throws.
  if (!file ||
      ::ReadFile(file.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) ==
          FALSE ||
      got != buffer.size()) {
    throw std::runtime_error("reading the file failed");
  }
}

}  // namespace quorvin
