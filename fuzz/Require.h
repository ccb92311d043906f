#pragma once

#include <cstdint>
#include <span>

namespace quorvin::fuzz {

// The input under check, shown in hex when a check fails. Keeps a view: the
// caller keeps the bytes alive while they are the current input.
void SetCurrentInput(std::span<const std::uint8_t> bytes) noexcept;

// Stops the process on a failed check, naming it and the input, so that
// libFuzzer records a crash and CTest a failure.
void Require(bool ok, const char* check) noexcept;

}  // namespace quorvin::fuzz
