#pragma once

#include <cstdint>

namespace quorvin {

// Field type codes and value results of the host's content plugin interface.
constexpr std::int32_t kNoMoreFields = 0;
constexpr std::int32_t kFieldTypeNumeric32 = 1;
constexpr std::int32_t kFieldTypeBoolean = 6;
constexpr std::int32_t kFieldTypeString = 8;
constexpr std::int32_t kFieldTypeWideString = 11;
constexpr std::int32_t kNoSuchField = -1;
constexpr std::int32_t kFileError = -2;
constexpr std::int32_t kFieldEmpty = -3;

}  // namespace quorvin
