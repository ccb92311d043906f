#include "StressRun.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FileVersions.h"
#include "HostAnswer.h"
#include "Rewriter.h"
#include "StressFile.h"

namespace quorvin {

namespace {

constexpr std::size_t kFaultsShown = 10;
// Request slots in a row that keep to one pattern of files (FileOfSlot).
constexpr std::int64_t kStretch = 256;

// Collects faults from every thread and keeps the first few.
class FaultLog {
 public:
  void Add(std::string fault) {
    const std::scoped_lock lock(lock_);
    ++count_;
    if (faults_.size() < kFaultsShown) faults_.push_back(std::move(fault));
  }
  std::vector<std::string> Take() {
    const std::scoped_lock lock(lock_);
    if (count_ > static_cast<std::int64_t>(faults_.size())) {
      faults_.push_back("... " + std::to_string(count_) + " faults in all");
    }
    return std::move(faults_);
  }

 private:
  std::mutex lock_;
  std::int64_t count_ = 0;
  std::vector<std::string> faults_;
};

Answer AskFile(const StressFile& file, std::int32_t field, bool wide) {
  return wide ? AskWide(file.Path.c_str(), field) : AskAnsi(file.AnsiPath.c_str(), field);
}

std::string Describe(std::size_t file, std::int32_t field, bool wide, const Answer& answer) {
  std::ostringstream text;
  text << "file " << file << ", field " << field << (wide ? " (wide): " : " (ANSI): ");
  PrintTo(answer, &text);
  return text.str();
}

struct Shared {
  std::vector<StressFile>& files;
  std::atomic<std::int64_t>& claimed;  // request slots handed out
  std::int64_t limit;
  std::atomic<std::int64_t>& met_rewrite;
  std::atomic<std::int64_t>& file_errors;
  FaultLog& faults;
};

// A request that no rewrite of its file overlapped must give the version on
// disk: each rewrite leaves a size and time of its own, so a stored entry
// cannot pass for the file unless it was read from these contents. One that
// a rewrite overlapped may give any version, or a file error: the plugin
// shares reading only, so a writer or a move under way keeps it out.
void Check(Shared& shared, std::size_t index, std::int32_t field, bool wide) {
  const StressFile& file = shared.files[index];
  const std::uint64_t busy_before = file.Busy.load();
  const std::size_t current = file.Current.load();
  const Answer answer = AskFile(file, field, wide);
  const std::uint64_t busy_after = file.Busy.load();
  if (busy_before == busy_after && busy_before % 2 == 0) {
    if (!(answer == AnswerOf(file, current, field, wide))) {
      shared.faults.Add("with no rewrite under way, not the version " + std::to_string(current) +
                        " on disk: " + Describe(index, field, wide, answer));
    }
    return;
  }
  ++shared.met_rewrite;
  if (answer == Untouched(kFileError)) {
    ++shared.file_errors;
  } else if (!MatchesSomeVersion(file, field, wide, answer)) {
    shared.faults.Add("answer of no version: " + Describe(index, field, wide, answer));
  }
}

// Which file a request slot asks about. Stretches alternate: in one, every
// reader asks the same file, so most requests hit the entry and a rewrite
// meets an entry to replace; in the next, neighbouring slots ask other
// files, so the entry changes hands all the time.
std::size_t FileOfSlot(std::int64_t slot, std::size_t files) {
  const std::int64_t stretch = slot / kStretch;
  const std::int64_t chosen = stretch % 2 == 0 ? stretch / 2 : slot;
  return static_cast<std::size_t>(chosen % static_cast<std::int64_t>(files));
}

// Takes request slots until they are used up, walking the fields through
// both exports. Readers start at other fields so they meet on all of them,
// and hold back while a rewrite waits to get at the file.
void Read(Shared& shared, std::int32_t reader) {
  for (std::int64_t request = 0;;) {
    const std::int64_t next = shared.claimed.load();
    if (next >= shared.limit) return;
    if (shared.files[FileOfSlot(next, shared.files.size())].RewriteWaiting) {
      std::this_thread::yield();
      continue;
    }
    const std::int64_t slot = shared.claimed.fetch_add(1);
    if (slot >= shared.limit) return;
    const auto field = static_cast<std::int32_t>((request / 2 + reader * 3) % 11);
    Check(shared, FileOfSlot(slot, shared.files.size()), field, request % 2 == 1);
    ++request;
  }
}

// With the files at rest, whatever a late store left in the entry must give
// way to the contents on disk.
void CheckAtRest(const std::vector<StressFile>& files, FaultLog& faults) {
  for (std::size_t index = 0; index < files.size(); ++index) {
    for (std::int32_t field = 0; field < 11; ++field) {
      for (const bool wide : {false, true}) {
        const Answer answer = AskFile(files[index], field, wide);
        if (!(answer == AnswerOf(files[index], files[index].Current, field, wide))) {
          faults.Add("at rest, not the last version: " + Describe(index, field, wide, answer));
        }
      }
    }
  }
}

}  // namespace

StressReport RunStress(const StressOptions& options, const std::wstring& folder) {
  std::vector<std::vector<FileVersion>> versions = StressVersions();
  std::vector<StressFile> files(versions.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    Prepare(files[i], folder + L"stress-" + std::to_wstring(i) + L".xex", std::move(versions[i]));
  }

  std::atomic<std::int64_t> claimed{0};
  std::atomic<std::int64_t> met_rewrite{0};
  std::atomic<std::int64_t> file_errors{0};
  FaultLog faults;
  Shared shared{files, claimed, options.Requests, met_rewrite, file_errors, faults};
  Rewriter rewriter(files);
  std::atomic<bool> stop{false};

  const auto start = std::chrono::steady_clock::now();
  std::thread writer([&] { rewriter.Run(stop); });
  std::vector<std::thread> readers;
  for (std::int32_t reader = 0; reader < options.Threads; ++reader) {
    readers.emplace_back([&shared, reader] { Read(shared, reader); });
  }
  for (std::thread& reader : readers) reader.join();
  stop = true;
  writer.join();
  const auto end = std::chrono::steady_clock::now();

  if (!rewriter.Error().empty()) faults.Add("rewriter: " + rewriter.Error());
  CheckAtRest(files, faults);

  StressReport report;
  report.Requests = options.Requests;
  report.MetRewrite = met_rewrite.load();
  report.FileErrors = file_errors.load();
  report.Rewrites = rewriter.Rewrites();
  report.Rounds = rewriter.Rounds();
  report.Files = static_cast<std::int32_t>(files.size());
  report.Seconds = std::chrono::duration<double>(end - start).count();
  report.Faults = faults.Take();
  return report;
}

}  // namespace quorvin
