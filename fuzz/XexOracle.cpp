/*
 * Runs every check over one input in a fixed order. The reader's events come first and are
 * compared with the model parsed from the same bytes, and the current input is recorded only for
 * the duration.
 */
#include "XexOracle.h"

#include <cstdint>
#include <span>
#include <vector>

#include "Checks.h"
#include "Quorvin.Core/XexEvent.h"
#include "Quorvin.Core/XexFile.h"
#include "Require.h"

namespace quorvin::fuzz {

void CheckXex(std::span<const std::uint8_t> bytes) {
  SetCurrentInput(bytes);
  const std::vector<XexEvent> events = CheckReader(bytes);
  const XexFile file = XexFile::Parse(bytes);
  CheckModel(bytes, events, file);
  CheckProblems(bytes, events, file);
  CheckFormat(bytes, file);
  CheckFieldTexts(file);
  SetCurrentInput({});
}

}  // namespace quorvin::fuzz
