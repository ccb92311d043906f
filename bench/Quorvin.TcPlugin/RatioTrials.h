#pragma once

#include <cstdint>
#include <functional>

namespace quorvin {

// How long to measure: trials of so many calls each.
struct TrialPlan {
  std::int32_t Trials;
  std::int32_t Calls;
};

// Medians over the trials: the time of one call of the subject and of its
// floor, and the subject's time over the floor's.
struct RatioResult {
  double SubjectSeconds = 0;
  double FloorSeconds = 0;
  double Ratio = 0;
};

// Each function makes the given number of calls. Every trial times both, in
// turns that swap from trial to trial, so drift of the machine falls on both
// alike; the ratio is the median of the trials' ratios. One trial before the
// timed ones warms caches and the file system.
using CallLoop = std::function<void(std::int32_t calls)>;
RatioResult CompareToFloor(const TrialPlan& plan, const CallLoop& subject, const CallLoop& floor);

}  // namespace quorvin
