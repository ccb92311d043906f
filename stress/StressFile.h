#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FileVersions.h"
#include "HostAnswer.h"

namespace quorvin {

// One file under stress: its name, the contents it takes in turn and the
// answer every field gives for each of them. Only the rewriter changes the
// file on disk, Busy, RewriteWaiting, Current and WriteTime; readers use the
// rest, which stays fixed once Prepare has returned.
struct StressFile {
  std::wstring Path;
  std::string AnsiPath;
  std::vector<FileVersion> Versions;
  // Expected[version][wide][field], for a value buffer of the default size.
  std::vector<std::array<std::array<Answer, 11>, 2>> Expected;
  // Odd while a rewrite of the file may be under way: bumped when one starts
  // and when it has ended, so a reader can tell whether its request met one.
  std::atomic<std::uint64_t> Busy{0};
  // Set while a rewrite waits for a moment when no reader holds the file.
  std::atomic<bool> RewriteWaiting{false};
  // Index of the version on disk whenever Busy is even.
  std::atomic<std::size_t> Current{0};
  // Last-write time of the version on disk; the rewriter's own.
  std::int64_t WriteTime = 0;
};

// Every rewrite moves its file's last-write time one step on from a start
// long before the present, so that neither a half-written file (stamped with
// the present) nor an earlier rewrite shares size and time with the file on
// disk: the cache can always tell them apart. The steps count per file, so
// files rewritten as often share their times, and with equal sizes only the
// name tells their entries apart. Times count 100 ns units since 1601; the
// start is 2001-01-01 UTC.
constexpr std::int64_t kFirstWriteTime = 126'227'808'000'000'000;
constexpr std::int64_t kWriteTimeStep = 10'000'000;  // one second

// Fills in the file's answers and writes its first version with
// kFirstWriteTime. Throws std::runtime_error when writing fails.
void Prepare(StressFile& file, const std::wstring& path, std::vector<FileVersion> versions);

// True when `answer` is what some version of the file gives for the field.
bool MatchesSomeVersion(const StressFile& file, std::int32_t field, bool wide,
                        const Answer& answer);

// The answer that a version gives for the field.
const Answer& AnswerOf(const StressFile& file, std::size_t version, std::int32_t field, bool wide);

}  // namespace quorvin
