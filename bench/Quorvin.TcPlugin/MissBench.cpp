#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "HostAnswer.h"
#include "PluginBenches.h"
#include "PluginRequest.h"
#include "Quorvin.TcPlugin/UniqueHandle.h"
#include "SystemFloors.h"
#include "TestFiles.h"

namespace quorvin {

namespace {

constexpr std::int32_t kField = 1;

// With `first` held open for writing, a request for it right after one for
// `second` must fail: the entry holds `second`, so the request has to read.
void CheckMissReads(const std::wstring& first, const std::wstring& second, const Answer& expected) {
  if (!(AskWide(second.c_str(), kField) == expected)) throw std::runtime_error("wrong answer");
  const UniqueHandle writer(::CreateFileW(first.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!writer) throw std::runtime_error("cannot hold the file open");
  if (!(AskWide(first.c_str(), kField) == Untouched(kFileError))) {
    throw std::runtime_error("a request after another file's did not read");
  }
}

}  // namespace

Figure BenchMiss(const TrialPlan& plan, const SampleFile& sample, const std::string& label) {
  const std::wstring paths[2] = {FreshPath(L"miss-a"), FreshPath(L"miss-b")};
  for (const std::wstring& path : paths) WriteBytes(path, sample.Bytes);
  const Answer expected = Expected(kField, sample.Values[kField], true);
  CheckMissReads(paths[0], paths[1], expected);
  if (!(AskWide(paths[0].c_str(), kField) == expected)) throw std::runtime_error("wrong answer");

  // Each loop goes on with the file after the one it ended with: every
  // request follows one for the other file, also across loops.
  std::int32_t next = 1;
  const std::int32_t result = expected.Result;
  std::vector<std::uint8_t> buffer(sample.Bytes.size());
  const RatioResult times = CompareToFloor(
      plan,
      [&](std::int32_t calls) {
        for (std::int32_t i = 0; i < calls; ++i) {
          Request(paths[next], kField, result);
          next = 1 - next;
        }
      },
      [&](std::int32_t calls) {
        for (std::int32_t i = 0; i < calls; ++i) ReadWhole(paths[i % 2], buffer);
      });
  return Figure{"(b) miss: field 1, two " + label + " in turn", "CreateFileW + ReadFile", times,
                1.3};
}

}  // namespace quorvin
