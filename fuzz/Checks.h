#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Quorvin.Core/XexEvent.h"
#include "Quorvin.Core/XexFile.h"

namespace quorvin::fuzz {

// The parts of CheckXex. Each one stops the process through Require.

// Enumerates the reader several ways and checks the events against the bytes;
// returns the events of one whole enumeration.
std::vector<XexEvent> CheckReader(std::span<const std::uint8_t> bytes);

// The finished model against the events and its own invariants, with the queries.
void CheckModel(std::span<const std::uint8_t> bytes, const std::vector<XexEvent>& events,
                const XexFile& file);

// Every message has one of the five shapes, they come in their order, and their
// numbers are those of the events.
void CheckProblems(std::span<const std::uint8_t> bytes, const std::vector<XexEvent>& events,
                   const XexFile& file);

// The quick format test on its six bytes, and the address text of any value.
void CheckFormat(std::span<const std::uint8_t> bytes, const XexFile& file);

// The texts of the string fields, rebuilt from the model and read back.
void CheckFieldTexts(const XexFile& file);

inline std::int32_t WordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::int32_t>(bytes[at]) + 256 * static_cast<std::int32_t>(bytes[at + 1]);
}

inline std::int32_t DeclaredLength(std::int32_t start, std::int32_t end) { return end - start + 1; }

}  // namespace quorvin::fuzz
