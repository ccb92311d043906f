/*
 * Checks how the plugin remembers the last file it read. Each test writes a small file, asks for
 * field 7, then changes the bytes and asks again to see whether the answer is new or the stored
 * one. RewriteKeepingTime changes the content but keeps the write time, so an unchanged answer
 * means the plugin answered from what it stored. A later write time or a new length makes it read
 * the file again. Other tests show that the stored entry is matched by the exact name, holds one
 * file at a time, and survives requests that end in a file error, including a file one byte over
 * the length limit.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "HostAnswer.h"
#include "Quorvin.TcPlugin/UniqueHandle.h"
#include "TestFiles.h"
#include "TestPlugin.h"

namespace quorvin {
namespace {

// Files of one size whose lowest address (field 7) tells them apart, and one
// a byte longer.
constexpr char kAt2000[] = "FF FF 00 20 01 20 AA BB";
constexpr char kAt3000[] = "FF FF 00 30 01 30 AA BB";
constexpr char kAt4000Longer[] = "FF FF 00 40 02 40 AA BB CC";

// Added to a time from WriteTime to make a later write time, so that the stored entry no longer
// matches the file.
constexpr std::int64_t kOneSecond = 10'000'000;

// The longest file the plugin reads; a longer one is refused unread.
constexpr std::int64_t kLongestFile = 0x7FFFFFC7;
// One block at $4000, then a start above its end, which ends the analysis: a
// plugin that reads such a file anyway fails the test instead of parsing the
// gigabytes of zeros behind it.
constexpr char kAt4000ThenStop[] = "FF FF 00 40 00 40 AA 01 00 00 00";

// Asks for field 7 through the wide export by default, or through the ANSI export when `wide` is
// false.
Answer Lowest(const std::wstring& path, bool wide = true) { return Ask(path, 7, wide); }

// The answer field 7 gives when it holds `address` as text, in the ANSI form when `wide` is false.
Answer LowestIs(const char16_t* address, bool wide = true) { return Expected(7, address, wide); }

TEST(Cache, SameSizeAndWriteTimeAnswerFromTheStoredModel) {
  const std::wstring path = FreshPath(L"same");
  WriteBytes(path, HexBytes(kAt2000));
  ASSERT_EQ(Lowest(path), LowestIs(u"$2000"));
  RewriteKeepingTime(path, HexBytes(kAt3000));
  // The length and write time are unchanged, so the stored $2000 must come back although the bytes
  // now hold the $3000 file.
  EXPECT_EQ(Lowest(path), LowestIs(u"$2000"));
  // The ANSI export names the same file with the same UTF-16 text.
  EXPECT_EQ(Lowest(path, false), LowestIs(u"$2000", false));
}

TEST(Cache, NewWriteTimeRereads) {
  const std::wstring path = FreshPath(L"newtime");
  WriteBytes(path, HexBytes(kAt2000));
  ASSERT_EQ(Lowest(path), LowestIs(u"$2000"));
  const std::int64_t before = WriteTime(path);
  WriteBytes(path, HexBytes(kAt3000));
  // Both files have the same length, so only this later write time can make the plugin read the
  // file again.
  SetWriteTime(path, before + kOneSecond);
  EXPECT_EQ(Lowest(path), LowestIs(u"$3000"));
}

TEST(Cache, NewSizeRereads) {
  const std::wstring path = FreshPath(L"newsize");
  WriteBytes(path, HexBytes(kAt2000));
  ASSERT_EQ(Lowest(path), LowestIs(u"$2000"));
  // The write time is kept, so only the one extra byte of length can force the reread that gives
  // $4000.
  RewriteKeepingTime(path, HexBytes(kAt4000Longer));
  EXPECT_EQ(Lowest(path), LowestIs(u"$4000"));
}

TEST(Cache, FileThatIsNoBinaryLoadFileIsRememberedToo) {
  const std::wstring path = FreshPath(L"notxex");
  WriteBytes(path, HexBytes("00 00 00 00 00 00 00 00"));
  ASSERT_EQ(Lowest(path), Untouched(kFieldEmpty));
  // An empty field is stored like any other outcome: the same length and time keep it empty, and
  // only the later time below brings out $2000.
  RewriteKeepingTime(path, HexBytes(kAt2000));
  EXPECT_EQ(Lowest(path), Untouched(kFieldEmpty));
  SetWriteTime(path, WriteTime(path) + kOneSecond);
  EXPECT_EQ(Lowest(path), LowestIs(u"$2000"));
}

TEST(Cache, NameInOtherLetterCaseIsAnotherEntry) {
  const std::wstring folder = FreshPath(L"case-folder");
  MakeFolder(folder);
  const std::wstring lower = folder + L"\\letters.xex";
  const std::wstring upper = folder + L"\\LETTERS.XEX";
  WriteBytes(lower, HexBytes(kAt2000));
  ASSERT_EQ(Lowest(lower), LowestIs(u"$2000"));
  RewriteKeepingTime(lower, HexBytes(kAt3000));
  // The entry was stored under the lower-case name, so the upper-case name does not match it and
  // the plugin reads the new bytes; the lower-case request that follows also gives $3000.
  EXPECT_EQ(Lowest(upper), LowestIs(u"$3000"));
  EXPECT_EQ(Lowest(lower), LowestIs(u"$3000"));
}

TEST(Cache, HoldsOneFileOnly) {
  const std::wstring a = FreshPath(L"a");
  const std::wstring b = FreshPath(L"b");
  WriteBytes(a, HexBytes(kAt2000));
  WriteBytes(b, HexBytes(kAt4000Longer));
  ASSERT_EQ(Lowest(a), LowestIs(u"$2000"));
  // Asking for b replaces the entry for a, so the next request for a reads the rewritten bytes and
  // gives $3000.
  ASSERT_EQ(Lowest(b), LowestIs(u"$4000"));
  RewriteKeepingTime(a, HexBytes(kAt3000));
  EXPECT_EQ(Lowest(a), LowestIs(u"$3000"));
}

TEST(Cache, FileOpenForWritingIsAFileErrorAndKeepsTheEntry) {
  const std::wstring kept = FreshPath(L"kept");
  const std::wstring busy = FreshPath(L"busy");
  WriteBytes(kept, HexBytes(kAt2000));
  WriteBytes(busy, HexBytes(kAt4000Longer));
  ASSERT_EQ(Lowest(kept), LowestIs(u"$2000"));
  RewriteKeepingTime(kept, HexBytes(kAt3000));
  {
    // While this handle is open, every field of busy through both exports must be a file error
    // that leaves the buffer untouched.
    const UniqueHandle writer(::CreateFileW(busy.c_str(), GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer);
    for (const bool wide : {false, true}) {
      for (std::int32_t field = 0; field < 11; ++field) {
        EXPECT_EQ(Ask(busy, field, wide), Untouched(kFileError))
            << "field " << field << (wide ? ", wide" : ", ANSI");
      }
    }
    // $2000 rather than $3000 shows that the failed requests for busy left the entry for kept in
    // place.
    EXPECT_EQ(Lowest(kept), LowestIs(u"$2000"));
  }
  // The handle closed at the end of the block, so busy now reads normally.
  EXPECT_EQ(Lowest(busy), LowestIs(u"$4000"));
}

// Deletes a file however the test ends, so a huge one does not stay for the
// rest of the run.
class DeletedOnExit {
 public:
  explicit DeletedOnExit(std::wstring path) : path_(std::move(path)) {}
  DeletedOnExit(const DeletedOnExit&) = delete;
  DeletedOnExit& operator=(const DeletedOnExit&) = delete;
  // The result of the delete is ignored, so a file that is already gone does not fail the test.
  ~DeletedOnExit() { ::DeleteFileW(path_.c_str()); }

 private:
  std::wstring path_;
};

TEST(LengthLimit, OneByteOverIsAFileErrorAndKeepsTheEntry) {
  const std::wstring kept = FreshPath(L"kept");
  const std::wstring huge = FreshPath(L"over");
  // Made before the huge file is written, so the file is deleted even when an assertion below ends
  // the test early.
  const DeletedOnExit delete_huge(huge);
  WriteBytes(kept, HexBytes(kAt2000));
  // One byte over kLongestFile, so the test expects the length alone to make every request below
  // fail.
  WriteSparse(huge, HexBytes(kAt4000ThenStop), kLongestFile + 1);
  ASSERT_EQ(Lowest(kept), LowestIs(u"$2000"));
  RewriteKeepingTime(kept, HexBytes(kAt3000));
  for (const bool wide : {false, true}) {
    for (std::int32_t field = 0; field < 11; ++field) {
      EXPECT_EQ(Ask(huge, field, wide), Untouched(kFileError))
          << "field " << field << (wide ? ", wide" : ", ANSI");
    }
  }
  // As with the busy file, the refused request must not drop the entry stored for kept.
  EXPECT_EQ(Lowest(kept), LowestIs(u"$2000"));
}

}  // namespace
}  // namespace quorvin
