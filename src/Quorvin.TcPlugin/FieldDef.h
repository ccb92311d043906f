#pragma once

#include <cstdint>
#include <string_view>

namespace quorvin {

// One field as the host learns it: its Slovak name and the host's type code.
struct FieldDef {
  std::u16string_view Name;
  std::int32_t Type;
};

}  // namespace quorvin
