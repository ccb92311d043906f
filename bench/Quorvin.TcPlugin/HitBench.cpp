/*
 * Times a request for field 1 of a file the plugin has just answered for, against GetFullPathNameW
 * plus GetFileAttributesExW. Before any timing, it checks the answer. It then checks again with
 * the file held open for writing, so the timed calls are known to read nothing. The figure's
 * target ratio is 1.2.
 */
#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "HostAnswer.h"
#include "PluginBenches.h"
#include "PluginRequest.h"
#include "Quorvin.TcPlugin/UniqueHandle.h"
#include "SystemFloors.h"
#include "TestFiles.h"

namespace quorvin {

namespace {

constexpr std::int32_t kField = 1;

// A file held open for writing cannot be read, so a request that still
// answers did not read it.
void CheckHitReadsNothing(const std::wstring& path, const Answer& expected) {
  // UniqueHandle closes this handle when the function returns, so the file is free again before
  // timing starts.
  const UniqueHandle writer(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!writer) throw std::runtime_error("cannot hold the file open");
  if (!(AskWide(path.c_str(), kField) == expected)) {
    throw std::runtime_error("a hit read the file");
  }
}

}  // namespace

Figure BenchHit(const TrialPlan& plan) {
  const SampleFile sample = TypicalProgram();
  const std::wstring path = FreshPath(L"hit");
  WriteBytes(path, sample.Bytes);
  const Answer expected = Expected(kField, sample.Values[kField], true);
  // This first request also loads this file into the plugin's entry, which the check below and the
  // timed loop then find.
  if (!(AskWide(path.c_str(), kField) == expected)) throw std::runtime_error("wrong answer");
  CheckHitReadsNothing(path, expected);

  // Request compares only the result code, so only this code is kept for the loop.
  const std::int32_t result = expected.Result;
  const RatioResult times = CompareToFloor(
      plan,
      [&](std::int32_t calls) {
        for (std::int32_t i = 0; i < calls; ++i) Request(path, kField, result);
      },
      [&](std::int32_t calls) {
        for (std::int32_t i = 0; i < calls; ++i) QueryAttributes(path);
      });
  return Figure{"(a) hit: field 1 of a cached file", "GetFullPathNameW + GetFileAttributesExW",
                times, 1.2};
}

}  // namespace quorvin
