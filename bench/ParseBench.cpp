/*
 * Times XexFile::Parse and a plain memcpy over the same BenchFile, so that RatioReporter can
 * compare their rates. Both check their result after the timed loop. If it is wrong, they skip
 * with an error and set no rates.
 */
#include "ParseBench.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "BenchFiles.h"
#include "Quorvin.Core/XexFile.h"

namespace quorvin::bench {

namespace {

void SetRates(benchmark::State& state, const BenchFile& file) {
  const auto iterations = static_cast<std::int64_t>(state.iterations());
  // This becomes the bytes_per_second counter that RatioReporter reads. For the 16 MiB file, 100
  // iterations count 100 times its byte size.
  state.SetBytesProcessed(iterations * static_cast<std::int64_t>(file.Bytes.size()));
  // kIsRate makes the library divide this by the elapsed time, which gives blocks per second.
  state.counters["blocks_per_second"] =
      benchmark::Counter(static_cast<double>(iterations) * static_cast<double>(file.Blocks),
                         benchmark::Counter::kIsRate);
}

}  // namespace

void ParseBench(benchmark::State& state, const BenchFile& file) {
  // Untimed, as memcpy's zero-filled buffer is: the first touch of fresh pages
  // would otherwise be timed instead of the parse.
  std::size_t blocks = XexFile::Parse(file.Bytes).Segments.size();
  for (auto _ : state) {
    const XexFile model = XexFile::Parse(file.Bytes);
    blocks = model.Segments.size();
    benchmark::DoNotOptimize(blocks);
  }
  // Only the count from the last iteration is checked. If the loop never ran, the count from the
  // untimed parse is used.
  if (blocks != file.Blocks) {
    state.SkipWithError("Parse found another number of blocks");
    return;
  }
  SetRates(state, file);
}

void MemcpyBench(benchmark::State& state, const BenchFile& file) {
  std::vector<std::uint8_t> copy(file.Bytes.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), file.Bytes.data(), file.Bytes.size());
    // This forces the copy to be treated as written, so the memcpy is not optimised away.
    benchmark::ClobberMemory();
  }
  if (copy != file.Bytes) {
    state.SkipWithError("memcpy left other bytes");
    return;
  }
  SetRates(state, file);
}

}  // namespace quorvin::bench
