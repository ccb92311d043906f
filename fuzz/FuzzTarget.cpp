/*
 * libFuzzer entry point: passes each input to CheckXex and always returns 0.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "XexOracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvin::fuzz::CheckXex(std::span<const std::uint8_t>(data, size));
  return 0;
}
