/*
 * Times a subject loop and a floor loop over several trials after one untimed warm-up. It swaps
 * which loop goes first on each trial. Each trial gives a time per call for both loops and their
 * ratio, and medians of these are returned.
 */
#include "RatioTrials.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "QpcStopwatch.h"

namespace quorvin {

namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  // With an even count the two middle values are averaged, so {1,2,3,4} gives 2.5. The vector
  // needs at least one value, so plan.Trials must be at least 1.
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double SecondsPerCall(const CallLoop& loop, std::int32_t calls) {
  const QpcStopwatch stopwatch;
  loop(calls);
  // This is the average over the loop's calls, so calls must be nonzero.
  return stopwatch.Seconds() / calls;
}

}  // namespace

RatioResult CompareToFloor(const TrialPlan& plan, const CallLoop& subject, const CallLoop& floor) {
  subject(plan.Calls);
  floor(plan.Calls);
  std::vector<double> subject_times;
  std::vector<double> floor_times;
  std::vector<double> ratios;
  for (std::int32_t trial = 0; trial < plan.Trials; ++trial) {
    double subject_time = 0;
    double floor_time = 0;
    // Even trials run the subject first and odd trials run the floor first. So with 21 trials, 11
    // start with the subject.
    if (trial % 2 == 0) {
      subject_time = SecondsPerCall(subject, plan.Calls);
      floor_time = SecondsPerCall(floor, plan.Calls);
    } else {
      floor_time = SecondsPerCall(floor, plan.Calls);
      subject_time = SecondsPerCall(subject, plan.Calls);
    }
    subject_times.push_back(subject_time);
    floor_times.push_back(floor_time);
    // The ratio is taken within each trial. Its median can differ from SubjectSeconds over
    // FloorSeconds.
    ratios.push_back(subject_time / floor_time);
  }
  return RatioResult{Median(subject_times), Median(floor_times), Median(ratios)};
}

}  // namespace quorvin
