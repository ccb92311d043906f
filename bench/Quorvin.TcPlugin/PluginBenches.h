#pragma once

#include <string>

#include "RatioTrials.h"
#include "SampleFiles.h"

// The timed value requests, each beside its floor. Every one first checks
// that it times what it says (right answers; a hit reads nothing, a miss
// reads the file) and throws std::runtime_error when it does not.
namespace quorvin {

struct Figure {
  std::string Subject;
  std::string Floor;
  RatioResult Result;
  double Target = 0;  // the ratio to stay within; 0 for none
};

// One field of a file the entry holds, through ContentGetValueW.
Figure BenchHit(const TrialPlan& plan);

// One field of two copies of `sample` in turn, so that every request reads.
Figure BenchMiss(const TrialPlan& plan, const SampleFile& sample, const std::string& label);

// All eleven fields of a file the entry does not hold.
Figure BenchNewFile(const TrialPlan& plan);

}  // namespace quorvin
