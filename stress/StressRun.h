#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvin {

struct StressOptions {
  std::int64_t Requests = 100000;  // value requests of all readers together
  std::int32_t Threads = 8;        // reader threads, beside the one rewriter
};

struct StressReport {
  std::int64_t Requests = 0;
  std::int64_t MetRewrite = 0;  // requests that a rewrite of their file overlapped
  std::int64_t FileErrors = 0;  // -2 answers among those
  std::int64_t Rewrites = 0;
  std::int64_t Rounds = 0;
  std::int32_t Files = 0;
  double Seconds = 0;
  // What went wrong, at most a few lines of each kind; empty when all held.
  std::vector<std::string> Faults;
};

// Readers ask every field of the stressed files through both value exports
// of Plugin() while one thread keeps rewriting the files, then every field is
// asked once more of the files at rest. The files live in `folder` (ending
// with a backslash). Throws std::runtime_error when the files cannot be set up.
StressReport RunStress(const StressOptions& options, const std::wstring& folder);

}  // namespace quorvin
