#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "StressFile.h"

namespace quorvin {

// Gives the stressed files their next version, one file after another, round
// after round, until asked to stop once at least one round is complete. It
// alternates writing a file in place with moving a new file over it, and
// gives every rewrite the file's next last-write time (see kWriteTimeStep). Run it
// on one thread; read the counts and the error after that thread has ended.
class Rewriter {
 public:
  explicit Rewriter(std::vector<StressFile>& files) noexcept : files_(files) {}

  // Never throws: a failure ends the run and is kept in Error().
  void Run(const std::atomic<bool>& stop) noexcept;

  std::int64_t Rewrites() const noexcept { return rewrites_; }
  std::int64_t Rounds() const noexcept { return rounds_; }
  // Empty unless a rewrite failed.
  const std::string& Error() const noexcept { return error_; }

 private:
  void Rewrite(StressFile& file);

  std::vector<StressFile>& files_;
  std::int64_t rewrites_ = 0;
  std::int64_t rounds_ = 0;
  std::string error_;
};

}  // namespace quorvin
