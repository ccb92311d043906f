/*
 * Tests XexFile's static helpers and its summary queries: the text FormatAddress gives for any
 * 32-bit value, the six-byte check of LooksLikeXex, and IsValid, DataBytes, LowestAddress and
 * HighestAddress on parsed or hand-built models. Most cases are table rows named after the edge
 * they probe, instantiated with those names.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "HexBytes.h"
#include "Quorvin.Core/XexFile.h"
#include "Quorvin.Core/XexSegment.h"

namespace quorvin {
namespace {

struct AddressCase {
  const char* name;
  std::int32_t address;
  const char16_t* text;
};

void PrintTo(const AddressCase& row, std::ostream* os) { *os << row.name; }

// Only the low 16 bits are shown: 0x12345 gives $2345, -1 gives $FFFF and INT32_MIN (0x80000000)
// gives $0000.
const AddressCase kAddressCases[] = {
    {"Zero", 0, u"$0000"},
    {"RunVector", 736, u"$02E0"},
    {"UpperCaseLetters", 43981, u"$ABCD"},
    {"Highest", 65535, u"$FFFF"},
    {"WrapsAt65536", 65536, u"$0000"},
    {"AboveSixteenBits", 0x12345, u"$2345"},
    {"MinusOne", -1, u"$FFFF"},
    {"MinusTwo", -2, u"$FFFE"},
    {"LowestInt32", INT32_MIN, u"$0000"},
    {"HighestInt32", INT32_MAX, u"$FFFF"},
};

class AddressText : public testing::TestWithParam<AddressCase> {};

TEST_P(AddressText, IsDollarAndFourUpperCaseHexDigits) {
  EXPECT_EQ(XexFile::FormatAddress(GetParam().address), std::u16string(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Edges, AddressText, testing::ValuesIn(kAddressCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(AddressTextLocale, IgnoresTheCLocale) {
  // Whatever locale the process has, the digits come from the table.
  const char* const before = std::setlocale(LC_ALL, nullptr);
  // setlocale can return null; "C" then stands in, so the restore below always has a name to
  // restore.
  const std::string saved = before != nullptr ? before : "C";
  // Switches to the environment's locale; the saved name is restored afterwards so later tests run
  // under the same locale.
  std::setlocale(LC_ALL, "");
  EXPECT_EQ(XexFile::FormatAddress(0xBEEF), u"$BEEF");
  std::setlocale(LC_ALL, saved.c_str());
}

struct FormatCase {
  const char* name;
  const char* hex;
  bool looks_like_xex;
};

void PrintTo(const FormatCase& row, std::ostream* os) { *os << row.name; }

// True only for FF FF followed by start and end words with start <= end, compared unsigned: FF 7F
// 00 80 gives $7FFF <= $8000. SecondMarkerThenLowerWord reads start $FFFF and end $2000, so false;
// ThreeMarkers reads $FFFF-$FFFF, so true.
const FormatCase kFormatCases[] = {
    {"NoBytes", "", false},
    {"FiveBytes", "FF FF 00 20 00", false},
    {"StartEqualsEnd", "FF FF 00 20 00 20", true},
    {"StartBelowEnd", "FF FF 00 20 FF 2F", true},
    {"EndBelowStart", "FF FF 00 20 FF 1F", false},
    {"SecondByteNotFF", "FF FE 00 20 00 20", false},
    {"FirstByteNotFF", "FE FF 00 20 00 20", false},
    {"NoMarker", "00 20 00 20 AA BB", false},
    {"SecondMarkerThenLowerWord", "FF FF FF FF 00 20", false},
    {"WholeMemory", "FF FF 00 00 FF FF", true},
    {"ThreeMarkers", "FF FF FF FF FF FF", true},
    {"OnlySixBytesMatter", "FF FF 00 20 00 20 01 02 03", true},
    {"ComparedAsUnsignedWords", "FF FF FF 7F 00 80", true},
};

class QuickFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(QuickFormatTest, LooksAtTheFirstSixBytesOnly) {
  const std::vector<std::uint8_t> bytes = HexBytes(GetParam().hex);
  EXPECT_EQ(XexFile::LooksLikeXex(bytes), GetParam().looks_like_xex);
}

INSTANTIATE_TEST_SUITE_P(Edges, QuickFormatTest, testing::ValuesIn(kFormatCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct QueryCase {
  const char* name;
  std::string hex;
  bool valid;
  std::int32_t data_bytes;
  std::optional<std::int32_t> lowest;
  std::optional<std::int32_t> highest;
};

void PrintTo(const QueryCase& row, std::ostream* os) { *os << row.name; }

// Each copy is followed by a space, so the result can be joined directly before further hex pairs.
std::string Repeat(const char* hex_byte, int count) {
  std::string hex;
  for (int i = 0; i < count; ++i) {
    hex += hex_byte;
    hex += ' ';
  }
  return hex;
}

// DataBytes sums declared lengths, not loaded bytes: CutBlockCountsItsDeclaredLength holds 10
// bytes of $1000-$1FFF yet counts 4096, and SecondBlockCutShort counts 2 + 4 = 6. An invalid range
// builds no block, so both bounds are absent.
const QueryCase kQueryCases[] = {
    {"NoBytes", "", false, 0, std::nullopt, std::nullopt},
    {"ThreeMarkersNoBlock", "FF FF FF FF FF FF", false, 0, std::nullopt, std::nullopt},
    {"MarkerAndOneWholeBlock", "FF FF 00 20 01 20 AA BB", true, 2, 0x2000, 0x2001},
    {"SecondBlockCutShort", "FF FF 00 20 01 20 AA BB 00 30 03 30 CC", false, 6, 0x2000, 0x3003},
    {"NoLeadingMarker", "00 20 01 20 AA BB", false, 2, 0x2000, 0x2001},
    {"TrailingDefect", "FF FF 00 20 01 20 AA BB 00", false, 2, 0x2000, 0x2001},
    {"SixteenAndOneBytes", "FF FF 00 20 0F 20 " + Repeat("11", 16) + "00 30 00 30 22", true, 17,
     0x2000, 0x3000},
    {"CutBlockCountsItsDeclaredLength", "FF FF 00 10 FF 1F " + Repeat("33", 10), false, 4096,
     0x1000, 0x1FFF},
    {"WholeMemoryBlock", "FF FF 00 00 FF FF", false, 65536, 0x0000, 0xFFFF},
    {"LowestAndHighestFromDifferentBlocks",
     "FF FF 00 30 FF 3F " + Repeat("00", 4096) + "00 20 01 20 AA BB", true, 4098, 0x2000, 0x3FFF},
    {"BlockEndingAtFFFF", "FF FF 00 FF FF FF " + Repeat("44", 256), true, 256, 0xFF00, 0xFFFF},
    {"InvalidRangeIsNoBlock", "FF FF 00 A0 00 80", false, 0, std::nullopt, std::nullopt},
};

class ModelQueries : public testing::TestWithParam<QueryCase> {};

TEST_P(ModelQueries, SummariseTheBlocks) {
  const XexFile file = XexFile::Parse(HexBytes(GetParam().hex));
  EXPECT_EQ(file.IsValid(), GetParam().valid);
  EXPECT_EQ(file.DataBytes(), GetParam().data_bytes);
  EXPECT_EQ(file.LowestAddress(), GetParam().lowest);
  EXPECT_EQ(file.HighestAddress(), GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(Models, ModelQueries, testing::ValuesIn(kQueryCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A zero-filled block counted as fully loaded, for models built by hand instead of by Parse.
XexSegment Block(std::int32_t start, std::int32_t end) {
  XexSegment block;
  block.Start = start;
  block.End = end;
  block.Data.resize(static_cast<std::size_t>(end - start + 1));
  block.Loaded = end - start + 1;
  return block;
}

// Validity needs a leading marker, no problems and at least one block; each copy below breaks
// exactly one of these.
TEST(ModelValidity, NeedsAllThreeConditions) {
  XexFile file;
  file.StartsWithHeader = true;
  file.Segments.push_back(Block(0x2000, 0x2000));
  EXPECT_TRUE(file.IsValid());

  XexFile no_marker = file;
  no_marker.StartsWithHeader = false;
  EXPECT_FALSE(no_marker.IsValid());

  XexFile with_problem = file;
  with_problem.Problems.push_back(u"x");
  EXPECT_FALSE(with_problem.IsValid());

  XexFile no_block = file;
  no_block.Segments.clear();
  EXPECT_FALSE(no_block.IsValid());
}

// 3 × 65536 = 196608 needs more than 16 bits, so the sum must not be truncated.
TEST(ModelDataBytes, AddsManyWholeMemoryBlocks) {
  XexFile file;
  for (int i = 0; i < 3; ++i) {
    file.Segments.push_back(Block(0x0000, 0xFFFF));
  }
  EXPECT_EQ(file.DataBytes(), 3 * 65536);
}

}  // namespace
}  // namespace quorvin
