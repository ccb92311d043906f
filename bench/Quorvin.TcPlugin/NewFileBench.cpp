/*
 * Times a request for all eleven fields of a 16 KiB program, against eleven attribute queries plus
 * one whole read of the file. It writes two identical copies and checks every field's answer on
 * both before timing. The figure's target is 0, so no met or missed verdict is printed for it.
 */
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "HostAnswer.h"
#include "PluginBenches.h"
#include "PluginRequest.h"
#include "SystemFloors.h"
#include "TestFiles.h"

namespace quorvin {

Figure BenchNewFile(const TrialPlan& plan) {
  const SampleFile sample = TypicalProgram();
  const std::wstring paths[2] = {FreshPath(L"row-a"), FreshPath(L"row-b")};
  for (const std::wstring& path : paths) WriteBytes(path, sample.Bytes);
  std::int32_t results[11];
  // results[field] holds the expected result code of each field from 0 to 10, so the timed loop
  // checks each request without building an Answer.
  for (std::int32_t field = 0; field < 11; ++field) {
    const Answer expected = Expected(field, sample.Values[static_cast<std::size_t>(field)], true);
    for (const std::wstring& path : paths) {
      if (!(AskWide(path.c_str(), field) == expected)) throw std::runtime_error("wrong answer");
    }
    results[field] = expected.Result;
  }

  // The files take turns, so the first field of each row misses.
  std::int32_t next = 0;
  std::vector<std::uint8_t> buffer(sample.Bytes.size());
  const RatioResult times = CompareToFloor(
      plan,
      [&](std::int32_t calls) {
        for (std::int32_t i = 0; i < calls; ++i) {
          for (std::int32_t field = 0; field < 11; ++field) {
            Request(paths[next], field, results[field]);
          }
          // The flip happens only after a whole row. Because next lives outside the lambda, the
          // turns continue across CompareToFloor's calls.
          next = 1 - next;
        }
      },
      [&](std::int32_t calls) {
        for (std::int32_t i = 0; i < calls; ++i) {
          const std::wstring& path = paths[i % 2];
          // The floor for each row is eleven attribute queries and one read. The buffer has the
          // file's exact size, as ReadWhole requires.
          for (std::int32_t field = 0; field < 11; ++field) QueryAttributes(path);
          ReadWhole(path, buffer);
        }
      });
  return Figure{"(c) new file: all 11 fields of a 16 KiB program",
                "11 x (GetFullPathNameW + GetFileAttributesExW) + CreateFileW + ReadFile", times,
                0};
}

}  // namespace quorvin
