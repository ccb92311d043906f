#pragma once

#include <cstdint>
#include <vector>

#include "HostAnswer.h"

namespace quorvin {

// A file to time requests on, and what its eleven fields show.
struct SampleFile {
  std::vector<std::uint8_t> Bytes;
  FieldValues Values;
};

// A program of about 16 KiB: one block of code and data, and the run address.
SampleFile TypicalProgram();

// Three blocks in 20 bytes: reading and analysing it costs next to nothing.
SampleFile TinyProgram();

}  // namespace quorvin
