#pragma once

#include <cstdint>
#include <vector>

#include "HostAnswer.h"

namespace quorvin {

// One content that a stressed file may hold, and what its eleven fields show.
struct FileVersion {
  std::vector<std::uint8_t> Bytes;
  FieldValues Values;
};

// For each stressed file, the contents it takes in turn, in that order. Some
// neighbours have one size, so that only the last-write time tells them apart.
std::vector<std::vector<FileVersion>> StressVersions();

}  // namespace quorvin
