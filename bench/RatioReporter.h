#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "BenchFiles.h"

namespace quorvin::bench {

// The usual console output, plus the rates of every "Parse/<file>" and
// "Memcpy/<file>" run, so that their ratio comes from one process and one
// machine state. With repetitions the median is kept.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  // One row per file: both byte rates, parse/memcpy and parse blocks per
  // second; with `judge`, whether the target ratio was met.
  void PrintRatios(const std::vector<BenchFile>& files, bool judge) const;
  // A run failed its result check.
  bool AnyError() const noexcept { return any_error_; }

 private:
  struct Rates {
    double Bytes = 0;
    double Blocks = 0;
  };
  std::map<std::string, Rates> rates_;
  bool any_error_ = false;
};

}  // namespace quorvin::bench
