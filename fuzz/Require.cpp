#include "Require.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

namespace quorvin::fuzz {

namespace {

// A failing input is mostly found by the fuzzer, so a long one is cut in the
// message; the fuzzer keeps the whole input as its crash file.
constexpr std::size_t kShownBytes = 256;

std::span<const std::uint8_t> current_input;

}  // namespace

void SetCurrentInput(std::span<const std::uint8_t> bytes) noexcept { current_input = bytes; }

void Require(bool ok, const char* check) noexcept {
  if (ok) {
    return;
  }
  std::fprintf(stderr, "check failed: %s\ninput (%zu bytes):", check, current_input.size());
  for (std::size_t at = 0; at < current_input.size() && at < kShownBytes; ++at) {
    std::fprintf(stderr, " %02X", static_cast<unsigned>(current_input[at]));
  }
  std::fprintf(stderr, "%s\n", current_input.size() > kShownBytes ? " ..." : "");
  std::fflush(stderr);
  __builtin_trap();
}

}  // namespace quorvin::fuzz
