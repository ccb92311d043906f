#pragma once

#include <benchmark/benchmark.h>

#include "BenchFiles.h"

namespace quorvin::bench {

// XexFile::Parse over the file; fails the run if it finds another block count.
void ParseBench(benchmark::State& state, const BenchFile& file);
// std::memcpy of the same bytes into a buffer kept across iterations: the
// floor that parsing is measured against.
void MemcpyBench(benchmark::State& state, const BenchFile& file);

}  // namespace quorvin::bench
