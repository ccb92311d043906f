/*
 * Checks how the plugin treats names it cannot use as a file. Null or small-integer name pointers
 * give empty fields. Empty, blank, folder and missing names give a file error in every field
 * through both exports, and field numbers past the table still give no-such-field. Further tests
 * cover a stored file that is deleted or turns into a folder, an ANSI name that needs the code
 * page to convert, and the thread error mode the host set, which must be the same after each
 * request.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "HostAnswer.h"
#include "TestFiles.h"
#include "TestPlugin.h"

namespace quorvin {
namespace {

constexpr char kSmallFile[] = "FF FF 00 20 01 20 AA BB";

// The host may pass a small integer in place of a name pointer; the plugin
// must not read it.
const char* const kAnsiPlaceholders[] = {nullptr, reinterpret_cast<const char*>(0xFFFF)};
const wchar_t* const kWidePlaceholders[] = {nullptr, reinterpret_cast<const wchar_t*>(0xFFFF)};

TEST(NoFileName, EveryFieldEmptyAndTheTableStillEnds) {
  for (const char* name : kAnsiPlaceholders) {
    for (std::int32_t field = 0; field < 11; ++field) {
      EXPECT_EQ(AskAnsi(name, field), Untouched(kFieldEmpty)) << "field " << field;
    }
    // Even without a name, numbers past the eleven fields answer no-such-field rather than empty.
    EXPECT_EQ(AskAnsi(name, 11), Untouched(kNoSuchField));
    EXPECT_EQ(AskAnsi(name, -1), Untouched(kNoSuchField));
  }
  for (const wchar_t* name : kWidePlaceholders) {
    for (std::int32_t field = 0; field < 11; ++field) {
      EXPECT_EQ(AskWide(name, field), Untouched(kFieldEmpty)) << "field " << field;
    }
    EXPECT_EQ(AskWide(name, 11), Untouched(kNoSuchField));
    EXPECT_EQ(AskWide(name, -1), Untouched(kNoSuchField));
  }
}

struct BadName {
  const char* label;
  const wchar_t* name;
  bool in_run_folder;  // `name` is relative to the run's folder
};

// Empty and blank names are used as given; the rest are joined to RunFolder(), which ends in a
// separator, as the plain joins here rely on.
const BadName kBadNames[] = {
    {"Empty", L"", false},
    {"Spaces", L"   ", false},
    {"Folder", L"a-folder", true},
    {"FolderWithSeparator", L"a-folder\\", true},
    {"MissingFile", L"missing.xex", true},
    {"MissingFolderOnTheWay", L"no-such-folder\\file.xex", true},
};

class UnusableName : public testing::TestWithParam<BadName> {
 protected:
  void SetUp() override {
    const std::wstring folder = RunFolder() + L"a-folder";
    // Made only if it is absent, since SetUp runs again for each case of the suite.
    if (::GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) MakeFolder(folder);
  }
};

TEST_P(UnusableName, EveryFieldIsAFileError) {
  const std::wstring path =
      (GetParam().in_run_folder ? RunFolder() : std::wstring()) + GetParam().name;
  for (const bool wide : {false, true}) {
    for (std::int32_t field = 0; field < 11; ++field) {
      EXPECT_EQ(Ask(path, field, wide), Untouched(kFileError))
          << "field " << field << (wide ? ", wide" : ", ANSI");
    }
    EXPECT_EQ(Ask(path, 11, wide), Untouched(kNoSuchField));
  }
}

INSTANTIATE_TEST_SUITE_P(Names, UnusableName, testing::ValuesIn(kBadNames),
                         [](const auto& row) { return std::string(row.param.label); });

TEST(FileNames, CachedFileThatTurnedIntoAFolderIsAFileError) {
  const std::wstring path = FreshPath(L"becomes-folder");
  WriteBytes(path, HexBytes(kSmallFile));
  // This request stores the file; after the delete the stored entry must not answer, and a folder
  // of the same name is also a file error.
  ASSERT_EQ(Ask(path, 1, true), Expected(1, u"1", true));
  ASSERT_NE(::DeleteFileW(path.c_str()), FALSE);
  EXPECT_EQ(Ask(path, 1, true), Untouched(kFileError));
  MakeFolder(path);
  EXPECT_EQ(Ask(path, 1, true), Untouched(kFileError));
  EXPECT_EQ(Ask(path, 1, false), Untouched(kFileError));
}

TEST(FileNames, AnsiNameGoesThroughTheCodePage) {
  // U+00FA and U+00E1 stand in both Windows-1250 and Windows-1252.
  const std::wstring path = RunFolder() + L"s\u00FAbor-n\u00E1zov.xex";
  // Set when some letter has no form in the code page; the ANSI name would then name another file,
  // so the test is skipped.
  BOOL lossy = FALSE;
  char ansi[MAX_PATH * 2] = {};
  // A length of -1 converts the whole path including its zero, so `ansi` comes out terminated.
  ASSERT_GT(::WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, ansi, sizeof ansi, nullptr, &lossy),
            0);
  if (lossy != FALSE) GTEST_SKIP() << "code page " << ::GetACP() << " lacks the letters";
  WriteBytes(path, HexBytes(kSmallFile));
  // Both exports must reach the same file and give the same address, once as ANSI text and once as
  // UTF-16.
  EXPECT_EQ(AskAnsi(ansi, 7), Expected(7, u"$2000", false));
  EXPECT_EQ(AskWide(path.c_str(), 7), Expected(7, u"$2000", true));
}

TEST(FileNames, HostErrorModeIsBackAfterEveryRequest) {
  const std::wstring path = FreshPath(L"error-mode");
  WriteBytes(path, HexBytes(kSmallFile));
  // The test sets this mode as the host's; any change the plugin makes must not outlast the
  // request.
  const UINT host_mode = SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX;
  DWORD before = 0;
  ASSERT_NE(::SetThreadErrorMode(host_mode, &before), FALSE);
  // A read, a hit and a missing file each pass through the query and the open.
  Ask(path, 1, true);
  Ask(path, 1, true);
  Ask(RunFolder() + L"missing-for-error-mode.xex", 1, true);
  EXPECT_EQ(::GetThreadErrorMode(), host_mode);
  ::SetThreadErrorMode(before, nullptr);
}

}  // namespace
}  // namespace quorvin
