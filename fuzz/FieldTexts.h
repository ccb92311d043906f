#pragma once

#include <optional>
#include <string>

#include "Quorvin.Core/XexFile.h"

namespace quorvin::fuzz {

// The string fields as the plugin builds them from a model, rebuilt here since
// the plugin itself only links on Windows. Absent where the field is empty.
struct FieldTexts {
  std::optional<std::u16string> Run;       // field 4
  std::optional<std::u16string> Inits;     // field 5, joined with ","
  std::optional<std::u16string> Lowest;    // field 7
  std::optional<std::u16string> Highest;   // field 8
  std::optional<std::u16string> Range;     // field 9, lowest "-" highest
  std::optional<std::u16string> Problems;  // field 10, joined with "; "
};

FieldTexts BuildFieldTexts(const XexFile& file);

}  // namespace quorvin::fuzz
