/*
 * Checks that the plugin, asked by four reader threads at once, only ever answers with one whole
 * version of a file while the main thread keeps replacing three files between two versions. The
 * expected answers for both versions, both exports and all 11 fields are built before any thread
 * starts, and are only read afterwards. Readers record at most ten mismatches under a lock. After
 * the writer stops and the readers join, every field must match the last version written.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "HostAnswer.h"
#include "TestFiles.h"
#include "TestPlugin.h"

namespace quorvin {
namespace {

struct Version {
  const char* hex;
  FieldValues values;
};

// Each file switches between two versions of other sizes and other values.
struct ChangingFile {
  // versions[0] is written before the readers start; later rounds alternate between the two.
  Version versions[2];
};

// The third file's second version is bytes with no load-file header at all.
const ChangingFile kChangingFiles[] = {
    {{{"FF FF 00 20 01 20 AA BB",
       {u"1", u"1", u"1", u"2", nullptr, nullptr, u"0", u"$2000", u"$2001", u"$2000-$2001",
        nullptr}},
      {"FF FF E0 02 E3 02 00 30 00 40 00 20 00 20 CC",
       {u"1", u"2", u"1", u"5", u"$3000", u"$4000", u"1", u"$02E0", u"$2000", u"$02E0-$2000",
        nullptr}}}},
    {{{"FF FF 00 20 03 20 01 02",
       {u"0", u"1", u"1", u"4", nullptr, nullptr, u"0", u"$2000", u"$2003", u"$2000-$2003",
        u"Blok 1 je skr\u00E1ten\u00FD: 2 z 4 bajtov"}},
      {"FF FF 00 50 00 50 AA 00 30 05",
       {u"0", u"1", u"1", u"1", nullptr, nullptr, u"0", u"$5000", u"$5000", u"$5000-$5000",
        u"Ne\u00FApln\u00E1 adresa na poz\u00EDcii 7; Nadbyto\u010Dn\u00E9 adresy na konci "
        u"s\u00FAboru (poz\u00EDcia 7)"}}}},
    {{{"FF FF FF FF FF FF",
       {u"0", u"0", u"3", u"0", nullptr, nullptr, u"0", nullptr, nullptr, nullptr, nullptr}},
      {"00 00 00 00 00 00 00", {}}}},
};

constexpr std::int32_t kReaders = 4;
// An even number of rounds, so the files end on version 0 (60 % 2).
constexpr std::int32_t kReplacements = 60;

struct FileUnderTest {
  std::wstring path;
  std::string ansi_path;
  // expected[version][wide][field]
  std::vector<Answer> expected[2][2];
};

const Answer& ExpectedOf(const FileUnderTest& file, std::int32_t version, bool wide,
                         std::int32_t field) {
  // The bool wide indexes as 0 for ANSI and 1 for wide.
  return file.expected[version][wide][static_cast<std::size_t>(field)];
}

Answer AskFile(const FileUnderTest& file, std::int32_t field, bool wide) {
  return wide ? AskWide(file.path.c_str(), field) : AskAnsi(file.ansi_path.c_str(), field);
}

TEST(Threads, EveryAnswerBelongsToOneVersionWhileFilesAreReplaced) {
  std::vector<FileUnderTest> files;
  for (const ChangingFile& changing : kChangingFiles) {
    FileUnderTest file;
    file.path = FreshPath(L"threads");
    file.ansi_path = AnsiName(file.path);
    for (std::int32_t version = 0; version < 2; ++version) {
      for (const bool wide : {false, true}) {
        for (std::int32_t field = 0; field < 11; ++field) {
          file.expected[version][wide].push_back(Expected(
              field, changing.versions[version].values[static_cast<std::size_t>(field)], wide));
        }
      }
    }
    // Version 0 is on disk before any reader starts, so even the first request meets a complete
    // file.
    WriteBytes(file.path, HexBytes(changing.versions[0].hex));
    files.push_back(std::move(file));
  }

  std::atomic<bool> writing{true};
  // Counts requests so the test can check that the readers really ran.
  std::atomic<std::int64_t> answers{0};
  std::mutex mismatch_lock;
  std::vector<std::string> mismatches;
  // A request that opens a file while the move that replaces it still holds
  // the new file for deletion meets a sharing violation: a file error, as
  // the plugin shares reading only. Any other answer must be one version's.
  const Answer sharing_violation = Untouched(kFileError);

  std::vector<std::thread> readers;
  for (std::int32_t reader = 0; reader < kReaders; ++reader) {
    readers.emplace_back([&, reader] {
      // The do-while makes each reader finish at least one full pass, even if the writer is
      // already done.
      do {
        for (const FileUnderTest& file : files) {
          for (std::int32_t step = 0; step < 11; ++step) {
            // Readers start at different fields so they meet on every step.
            const std::int32_t field = (step + reader * 3) % 11;
            for (const bool wide : {false, true}) {
              const Answer answer = AskFile(file, field, wide);
              ++answers;
              if (answer == ExpectedOf(file, 0, wide, field) ||
                  answer == ExpectedOf(file, 1, wide, field) || answer == sharing_violation) {
                continue;
              }
              const std::scoped_lock lock(mismatch_lock);
              // Only the first ten mismatches are kept, which bounds the failure message.
              if (mismatches.size() < 10) {
                mismatches.push_back("field " + std::to_string(field) + (wide ? " wide" : " ANSI") +
                                     ": " + testing::PrintToString(answer));
              }
            }
          }
        }
      } while (writing);
    });
  }

  std::string writer_error;
  // The writer's error is caught so that writing is still cleared and the readers joined;
  // destroying a joinable std::thread would terminate the process.
  try {
    for (std::int32_t round = 1; round <= kReplacements; ++round) {
      for (std::size_t i = 0; i < files.size(); ++i) {
        // Round 1 writes version 1, round 2 writes version 0, and so on.
        ReplaceBytes(files[i].path, HexBytes(kChangingFiles[i].versions[round % 2].hex));
      }
    }
  } catch (const std::exception& error) {
    writer_error = error.what();
  }
  writing = false;
  for (std::thread& reader : readers) reader.join();

  EXPECT_EQ(writer_error, "");
  // Zero would mean no request was ever checked.
  EXPECT_GT(answers.load(), 0);
  EXPECT_TRUE(mismatches.empty()) << testing::PrintToString(mismatches);

  // Once the files stay put, no entry stored by a late request may outlive
  // its file: every answer is the last version's.
  constexpr std::int32_t kLast = kReplacements % 2;
  // kLast is 0 here, so every field must equal its version-0 answer.
  for (const FileUnderTest& file : files) {
    for (const bool wide : {false, true}) {
      for (std::int32_t field = 0; field < 11; ++field) {
        EXPECT_EQ(AskFile(file, field, wide), ExpectedOf(file, kLast, wide, field))
            << "field " << field << (wide ? ", wide" : ", ANSI");
      }
    }
  }
}

}  // namespace
}  // namespace quorvin
