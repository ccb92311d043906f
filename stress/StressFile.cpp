/*
 * Sets a stressed file up before any thread runs, and looks up its expected answers afterwards.
 * Prepare fills the table for every version, both exports and all eleven fields, then writes
 * version 0 to disk with the first write time; the two lookups only read that table.
 */
#include "StressFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "HostAnswer.h"
#include "TestFiles.h"

namespace quorvin {

void Prepare(StressFile& file, const std::wstring& path, std::vector<FileVersion> versions) {
  file.Path = path;
  file.AnsiPath = AnsiName(path);
  file.Versions = std::move(versions);
  file.Expected.resize(file.Versions.size());
  for (std::size_t version = 0; version < file.Versions.size(); ++version) {
    // false and true index the ANSI and wide halves as 0 and 1.
    for (const bool wide : {false, true}) {
      for (std::int32_t field = 0; field < 11; ++field) {
        const auto index = static_cast<std::size_t>(field);
        file.Expected[version][wide][index] =
            Expected(field, file.Versions[version].Values[index], wide);
      }
    }
  }
  file.Current = 0;
  WriteBytes(file.Path, file.Versions[0].Bytes);
  file.WriteTime = kFirstWriteTime;
  SetWriteTime(file.Path, file.WriteTime);
}

bool MatchesSomeVersion(const StressFile& file, std::int32_t field, bool wide,
                        const Answer& answer) {
  // A match in any version is accepted, not only in the versions just before or after the current
  // one.
  for (const auto& by_wide : file.Expected) {
    if (by_wide[wide][static_cast<std::size_t>(field)] == answer) return true;
  }
  return false;
}

const Answer& AnswerOf(const StressFile& file, std::size_t version, std::int32_t field, bool wide) {
  return file.Expected[version][wide][static_cast<std::size_t>(field)];
}

}  // namespace quorvin
