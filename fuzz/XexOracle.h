#pragma once

#include <cstdint>
#include <span>

namespace quorvin::fuzz {

// Runs the reader, the analysis, the queries and the field texts over one
// input and stops the process on the first broken rule. Any bytes are fine.
void CheckXex(std::span<const std::uint8_t> bytes);

}  // namespace quorvin::fuzz
