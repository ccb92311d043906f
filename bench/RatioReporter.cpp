/*
 * Prints the usual console output and keeps each successful run's byte and block rates by function
 * name. With repetitions, only the median aggregate is kept. After the runs, PrintRatios pairs
 * each file's Parse and Memcpy rates into one row, and can judge the large-block ratio against its
 * target.
 */
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchFiles.h"

namespace quorvin::bench {

namespace {

// Parsing large blocks is little more than the one copy of their data.
constexpr double kLargeBlockTarget = 0.8;
// This must match the name that ManyLargeBlocks gives its file, or no row is ever judged.
constexpr const char* kLargeBlockFile = "LargeBlocks16M";
constexpr double kMiB = 1024.0 * 1024.0;

double CounterOf(const benchmark::BenchmarkReporter::Run& run, const char* name) {
  const auto found = run.counters.find(name);
  // A missing counter reads as 0. PrintRatios treats a memcpy byte rate of 0 as not run.
  return found == run.counters.end() ? 0.0 : found->second.value;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // Errors are recorded before the skip below, so that AnyError sees them.
    any_error_ = any_error_ || run.error_occurred;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    // Aggregates other than the median, such as the mean, are skipped so they cannot overwrite the
    // median.
    if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median)) {
      continue;
    }
    // A median comes after its repetitions and replaces them.
    rates_[run.run_name.function_name] = {CounterOf(run, "bytes_per_second"),
                                          CounterOf(run, "blocks_per_second")};
  }
}

void RatioReporter::PrintRatios(const std::vector<BenchFile>& files, bool judge) const {
  std::printf("\n%-16s %14s %14s %14s %16s\n", "parse/memcpy", "parse MiB/s", "memcpy MiB/s",
              "ratio", "parse blocks/s");
  for (const BenchFile& file : files) {
    const auto parse = rates_.find("Parse/" + file.Name);
    const auto copy = rates_.find("Memcpy/" + file.Name);
    // The check on the memcpy rate also keeps the division below from dividing by zero.
    if (parse == rates_.end() || copy == rates_.end() || copy->second.Bytes <= 0) {
      std::printf("%-16s %14s\n", file.Name.c_str(), "not run");
      continue;
    }
    // Higher is better here. For example, 800 MiB/s for parse over 1000 MiB/s for memcpy gives
    // 0.8, which meets the target.
    const double ratio = parse->second.Bytes / copy->second.Bytes;
    std::printf("%-16s %14.1f %14.1f %14.3f %16.0f", file.Name.c_str(), parse->second.Bytes / kMiB,
                copy->second.Bytes / kMiB, ratio, parse->second.Blocks);
    if (judge && file.Name == kLargeBlockFile) {
      std::printf("  (target %.2f: %s)", kLargeBlockTarget,
                  ratio >= kLargeBlockTarget ? "met" : "MISSED");
    }
    std::printf("\n");
  }
  std::fflush(stdout);
}

}  // namespace quorvin::bench
