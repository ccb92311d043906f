// Runs the parse and memcpy benchmarks side by side and ends with their ratios.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "BenchFiles.h"
#include "ParseBench.h"
#include "RatioReporter.h"

namespace {

// --smoke: the run only proves that the benchmarks work, so it judges no ratio.
bool TakeSmokeFlag(int& argc, char** argv) {
  bool smoke = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--smoke") {
      smoke = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return smoke;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quorvin::bench;
  const bool smoke = TakeSmokeFlag(argc, argv);
  // glibc hands a freed heap top back to the kernel, so every parse of the
  // 16 MiB file would fault its pages in again and time the kernel. Keeping
  // freed memory, as a busy process does, times the parse itself.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  const std::vector<BenchFile> files = {OneLargeBlock(), ManyLargeBlocks(), TinyBlocks()};
  for (const BenchFile& file : files) {
    benchmark::RegisterBenchmark(("Parse/" + file.Name).c_str(), [&file](benchmark::State& state) {
      ParseBench(state, file);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Memcpy/" + file.Name).c_str(), [&file](benchmark::State& state) {
      MemcpyBench(state, file);
    })->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  // Colour only on a terminal, so that a log stays plain text.
  RatioReporter reporter(isatty(STDOUT_FILENO) != 0 ? benchmark::ConsoleReporter::OO_ColorTabular
                                                    : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(files, !smoke);
  benchmark::Shutdown();
  return reporter.AnyError() ? 1 : 0;
}
