/*
 * Checks what the plugin's ANSI and wide value exports return, field by field. It covers a table
 * of binary load files, files the plugin must reject, and edge cases of buffer size, null buffers,
 * unit numbers, flags and field numbers. Each test writes its bytes to a fresh file in the run
 * folder and compares whole answers, so bytes past the written text are checked too. Parameterized
 * tables use each case's label as its test name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "HostAnswer.h"
#include "TestFiles.h"
#include "TestPlugin.h"

namespace quorvin {
namespace {

// A binary load file and what its eleven fields show.
struct FileCase {
  // Becomes the GoogleTest name, so it holds only letters.
  const char* label;
  const char* hex;
  FieldValues values;
};

// Fields: valid, blocks, markers, data bytes, RUNAD, INITAD, init count,
// lowest, highest, range, problems.
const FileCase kFileCases[] = {
    {"MarkersOnly",
     "FF FF FF FF FF FF",
     {u"0", u"0", u"3", u"0", nullptr, nullptr, u"0", nullptr, nullptr, nullptr, nullptr}},
    {"RunAndTwoInits",
     "FF FF E2 02 E3 02 00 30 E2 02 E3 02 00 30 E0 02 E1 02 00 20",
     {u"1", u"3", u"1", u"6", u"$2000", u"$3000,$3000", u"2", u"$02E0", u"$02E3", u"$02E0-$02E3",
      nullptr}},
    {"ZerosInBothVectors",
     "FF FF E0 02 E3 02 00 00 00 00",
     {u"1", u"1", u"1", u"4", u"$0000", u"$0000", u"1", u"$02E0", u"$02E3", u"$02E0-$02E3",
      nullptr}},
    {"LowestAndHighestFromDifferentBlocks",
     "FF FF 00 30 01 30 AA BB FF FF 00 20 00 20 CC FE FF FF FF 01 02",
     {u"1", u"3", u"2", u"5", nullptr, nullptr, u"0", u"$2000", u"$FFFF", u"$2000-$FFFF", nullptr}},
    {"ShortenedBlock",
     "FF FF 00 20 03 20 01 02",
     {u"0", u"1", u"1", u"4", nullptr, nullptr, u"0", u"$2000", u"$2003", u"$2000-$2003",
      u"Blok 1 je skr\u00E1ten\u00FD: 2 z 4 bajtov"}},
    {"ShortenedRunVector",
     "FF FF E0 02 E1 02 34",
     {u"0", u"1", u"1", u"2", u"$0034", nullptr, u"0", u"$02E0", u"$02E1", u"$02E0-$02E1",
      u"Blok 1 je skr\u00E1ten\u00FD: 1 z 2 bajtov"}},
    {"WholeMemoryDeclaredNothingLoaded",
     "FF FF 00 00 FF FF",
     {u"0", u"1", u"1", u"65536", u"$0000", u"$0000", u"1", u"$0000", u"$FFFF", u"$0000-$FFFF",
      u"Blok 1 je skr\u00E1ten\u00FD: 0 z 65536 bajtov"}},
    {"InvalidRange",
     "FF FF 00 20 00 20 AA 00 A0 00 80 11 22",
     {u"0", u"1", u"1", u"1", nullptr, nullptr, u"0", u"$2000", u"$2000", u"$2000-$2000",
      u"Neplatn\u00E9 adresy 40960-32768 na poz\u00EDcii 7"}},
    {"LoneByteAfterBlock",
     "FF FF 00 20 00 20 AA 07",
     {u"0", u"1", u"1", u"1", nullptr, nullptr, u"0", u"$2000", u"$2000", u"$2000-$2000",
      u"Ne\u00FApln\u00E1 adresa na poz\u00EDcii 7"}},
    {"StartAddressWithoutEnd",
     "FF FF 00 20 00 20 AA 00 30",
     {u"0", u"1", u"1", u"1", nullptr, nullptr, u"0", u"$2000", u"$2000", u"$2000-$2000",
      u"Nadbyto\u010Dn\u00E9 adresy na konci s\u00FAboru (poz\u00EDcia 7)"}},
    {"EndAddressCut",
     "FF FF 00 20 00 20 AA 00 30 05",
     {u"0", u"1", u"1", u"1", nullptr, nullptr, u"0", u"$2000", u"$2000", u"$2000-$2000",
      u"Ne\u00FApln\u00E1 adresa na poz\u00EDcii 7; Nadbyto\u010Dn\u00E9 adresy na konci "
      u"s\u00FAboru (poz\u00EDcia 7)"}},
};

// LowestAndHighestFromDifferentBlocks, for example, has blocks $3000-$3001 (2 bytes), $2000-$2000
// (1 byte) and $FFFE-$FFFF (2 bytes). That gives 5 data bytes, 2 markers, lowest $2000 and highest
// $FFFF.
class FileValues : public testing::TestWithParam<FileCase> {};

// Each field is asked through both exports at the default size, then compared with the answer
// built from the table text.
TEST_P(FileValues, EveryFieldThroughBothExports) {
  const std::wstring path = FreshPath(L"values");
  WriteBytes(path, HexBytes(GetParam().hex));
  for (const bool wide : {false, true}) {
    for (std::int32_t field = 0; field < 11; ++field) {
      EXPECT_EQ(Ask(path, field, wide),
                Expected(field, GetParam().values[static_cast<std::size_t>(field)], wide))
          << "field " << field << (wide ? ", wide" : ", ANSI");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, FileValues, testing::ValuesIn(kFileCases),
                         [](const auto& row) { return std::string(row.param.label); });

struct NotXexCase {
  const char* label;
  const char* hex;
};

// Each of these must leave all 11 fields empty and unwritten; StartAboveEnd, for one, declares a
// block from $2000 to $1FFF.
const NotXexCase kNotXexCases[] = {
    {"Empty", ""},
    {"FiveBytes", "FF FF 00 20 00"},
    {"FirstByteNotFF", "00 FF 00 20 00 20"},
    {"SecondByteNotFF", "FF FE 00 20 00 20"},
    {"NoMarker", "00 20 00 20 AA BB"},
    {"StartAboveEnd", "FF FF 00 20 FF 1F 11"},
    {"MarkerThenLowerWord", "FF FF FF FF 00 20 00 20 AA"},
};

class NotXexFile : public testing::TestWithParam<NotXexCase> {};

TEST_P(NotXexFile, EveryFieldEmptyAndNothingWritten) {
  const std::wstring path = FreshPath(L"notxex");
  WriteBytes(path, HexBytes(GetParam().hex));
  for (const bool wide : {false, true}) {
    for (std::int32_t field = 0; field < 11; ++field) {
      EXPECT_EQ(Ask(path, field, wide), Untouched(kFieldEmpty))
          << "field " << field << (wide ? ", wide" : ", ANSI");
    }
    // Field 11 is one past the table, so it reports no such field even for a rejected file.
    EXPECT_EQ(Ask(path, 11, wide), Untouched(kNoSuchField));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, NotXexFile, testing::ValuesIn(kNotXexCases),
                         [](const auto& row) { return std::string(row.param.label); });

// Valid, 1 block, 1 marker, 2 data bytes, no vectors, 0 inits.
constexpr char kSmallFile[] = "FF FF 00 20 01 20 AA BB";
// Read only for fields 0, 1, 2, 3 and 6, the number fields; the nullptr entries at 4 and 5 are
// never used here.
constexpr const char16_t* kSmallNumbers[] = {u"1", u"1", u"1", u"2", nullptr, nullptr, u"0"};

TEST(NumberFields, WriteFourBytesWhateverTheStatedSize) {
  const std::wstring path = FreshPath(L"numbers");
  WriteBytes(path, HexBytes(kSmallFile));
  for (const std::int32_t field : {0, 1, 2, 3, 6}) {
    // Stated sizes run from -1 and 0 up to 256, and the expected answer is built with that same
    // size.
    for (const std::int32_t size : {0, 1, 4, 256, -1}) {
      for (const bool wide : {false, true}) {
        EXPECT_EQ(Ask(path, field, wide, size), Expected(field, kSmallNumbers[field], wide, size))
            << "field " << field << ", size " << size << (wide ? ", wide" : ", ANSI");
      }
    }
  }
}

TEST(NumberFields, NullBufferGetsNothingButTheType) {
  const std::wstring path = FreshPath(L"nullnumbers");
  WriteBytes(path, HexBytes(kSmallFile));
  const std::string ansi = AnsiName(path);
  for (const std::int32_t field : {0, 1, 2, 3, 6}) {
    // Field 0 is expected to report type 6 and the other number fields type 1, even with no buffer
    // to write into.
    const std::int32_t type = field == 0 ? 6 : 1;
    for (const std::int32_t size : {0, 4}) {
      EXPECT_EQ(Plugin().ContentGetValue(ansi.c_str(), field, 0, nullptr, size, 0), type)
          << "field " << field << ", size " << size;
      EXPECT_EQ(Plugin().ContentGetValueW(path.c_str(), field, 0, nullptr, size, 0), type)
          << "field " << field << ", size " << size;
    }
  }
}

TEST(TextFields, NullBufferGetsNothingButTheType) {
  const std::wstring path = FreshPath(L"nulltext");
  WriteBytes(path, HexBytes("FF FF E0 02 E3 02 00 20 00 30 AA"));  // with a problem too
  const std::string ansi = AnsiName(path);
  for (const std::int32_t field : {4, 5, 7, 8, 9, 10}) {
    // Text fields report type 8 through the ANSI export and 11 through the wide one, with or
    // without a buffer.
    EXPECT_EQ(Plugin().ContentGetValue(ansi.c_str(), field, 0, nullptr, 256, 0), 8) << field;
    EXPECT_EQ(Plugin().ContentGetValueW(path.c_str(), field, 0, nullptr, 256, 0), 11) << field;
  }
}

// Field 9 of this file is "$02E0-$02E3", eleven units.
constexpr char kRangeFile[] = "FF FF E0 02 E3 02 00 20 00 30";
// Eleven code units, so the full text with its zero unit takes 24 bytes.
constexpr std::u16string_view kRange = u"$02E0-$02E3";

// `units` of the text and a zero unit, the rest untouched.
Answer WideHolding(std::size_t units, std::int32_t size) {
  // Starts from an untouched wide-text answer of that size, then writes each unit as two bytes,
  // low byte first, so '$' becomes 0x24 0x00.
  Answer answer = Untouched(11, size);
  for (std::size_t i = 0; i < units; ++i) {
    answer.Buffer[2 * i] = static_cast<std::uint8_t>(kRange[i] & 0xFF);
    answer.Buffer[2 * i + 1] = static_cast<std::uint8_t>(kRange[i] >> 8);
  }
  // The zero unit follows the copied text; with 0 units the buffer holds only it.
  answer.Buffer[2 * units] = 0;
  answer.Buffer[2 * units + 1] = 0;
  return answer;
}

struct WideCut {
  std::int32_t size;
  std::int32_t units;  // text units written before the zero; -1 for nothing at all
};

// Size 24 fits all 11 units plus the zero. 23 and 22 fit 10 units plus the zero in 22 bytes, so
// byte 23 stays untouched. 10 and 11 hold 4 units, 3 and 2 hold only the zero, and below 2 nothing
// is written.
const WideCut kWideCuts[] = {
    {24, 11}, {200, 11}, {23, 10}, {22, 10}, {10, 4},  {11, 4},
    {3, 0},   {2, 0},    {1, -1},  {0, -1},  {-1, -1}, {-7, -1},
};

TEST(TextFields, WideTextIsCutToTheBufferAndTheOddLastByteStays) {
  const std::wstring path = FreshPath(L"widecut");
  WriteBytes(path, HexBytes(kRangeFile));
  for (const WideCut& cut : kWideCuts) {
    const Answer expected = cut.units < 0
                                ? Untouched(11, cut.size)
                                : WideHolding(static_cast<std::size_t>(cut.units), cut.size);
    EXPECT_EQ(AskWide(path.c_str(), 9, cut.size), expected) << "size " << cut.size;
  }
}

TEST(TextFields, AnsiTextThatDoesNotFitBecomesEmpty) {
  const std::wstring path = FreshPath(L"ansicut");
  WriteBytes(path, HexBytes(kRangeFile));
  const std::string name = AnsiName(path);
  // At 12 bytes the 11 characters and their terminator fit exactly, so the text comes back whole.
  EXPECT_EQ(AskAnsi(name.c_str(), 9, 12), Expected(9, kRange.data(), false, 12));
  // One byte short or worse, only an empty string may appear: Buffer[0] is zero, and every byte
  // from the stated size onward keeps kUntouched.
  for (const std::int32_t size : {11, 5, 2, 1}) {
    const Answer answer = AskAnsi(name.c_str(), 9, size);
    EXPECT_EQ(answer.Result, 8) << size;
    EXPECT_EQ(answer.Buffer[0], 0) << size;
    for (std::size_t i = static_cast<std::size_t>(size); i < answer.Buffer.size(); ++i) {
      EXPECT_EQ(answer.Buffer[i], kUntouched) << "size " << size << ", byte " << i;
    }
  }
  // With no room at all the type is still reported, and nothing is written.
  for (const std::int32_t size : {0, -1, -12}) {
    EXPECT_EQ(AskAnsi(name.c_str(), 9, size), Untouched(8, size)) << size;
  }
}

struct UnitAndFlags {
  std::int32_t unit;
  std::int32_t flags;
};

TEST(ValueRequests, UnitNumberAndFlagsChangeNothing) {
  const std::wstring path = FreshPath(L"flags");
  WriteBytes(path, HexBytes("FF FF E0 02 E3 02 00 20 00 30 AA"));
  const std::string ansi = AnsiName(path);
  // Each pair is compared with the same request using the default unit and flags, so only equality
  // is required, not a particular value.
  for (const UnitAndFlags& extra :
       {UnitAndFlags{1, 0}, UnitAndFlags{-1, 0}, UnitAndFlags{0, 1}, UnitAndFlags{0, 2},
        UnitAndFlags{7, -1}, UnitAndFlags{0x7FFFFFFF, 0x7FFFFFFF}}) {
    // Runs from -1 to 11, so out-of-range field numbers are covered too.
    for (std::int32_t field = -1; field <= 11; ++field) {
      EXPECT_EQ(AskAnsi(ansi.c_str(), field, 256, extra.unit, extra.flags),
                AskAnsi(ansi.c_str(), field))
          << "field " << field << ", unit " << extra.unit << ", flags " << extra.flags;
      EXPECT_EQ(AskWide(path.c_str(), field, 256, extra.unit, extra.flags),
                AskWide(path.c_str(), field))
          << "field " << field << ", unit " << extra.unit << ", flags " << extra.flags;
    }
  }
}

TEST(ValueRequests, FieldNumbersOutsideTheTableGiveNoSuchField) {
  const std::wstring path = FreshPath(L"range");
  WriteBytes(path, HexBytes(kSmallFile));
  // Both edges of the table, a large negative number and the largest int32 value.
  for (const std::int32_t field : {-1, 11, 12, -1000, 0x7FFFFFFF}) {
    EXPECT_EQ(Ask(path, field, false), Untouched(kNoSuchField)) << field;
    EXPECT_EQ(Ask(path, field, true), Untouched(kNoSuchField)) << field;
  }
}

}  // namespace
}  // namespace quorvin
