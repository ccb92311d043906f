#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "TestPlugin.h"

namespace quorvin {

// A value request as the host makes it, for the timed loops: a buffer on the
// stack, and only the result code looked at.
inline void Request(const std::wstring& name, std::int32_t field, std::int32_t expected_result) {
  char value[256];
  if (Plugin().ContentGetValueW(name.c_str(), field, 0, value, sizeof value, 0) !=
      expected_result) {
    throw std::runtime_error("a timed request gave another result");
  }
}

}  // namespace quorvin
