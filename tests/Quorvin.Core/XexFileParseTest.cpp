/*
 * Table-driven tests of XexFile::Parse: each row gives file bytes as hex and the header count,
 * leading-marker flag, blocks, messages, run address and init addresses the model must hold. One
 * suite compares every row field by field, and a second checks structural invariants on the same
 * inputs. Further tests pin message letters to code points, check a position beyond 16 bits and
 * check block numbering. Bytes come from HexBytes, so a malformed hex string fails the row before
 * Parse is judged.
 */
#include <gtest/gtest.h>

#include <cstddef>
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

// `data` holds the bytes the file held and is zero-padded to the declared length.
struct ExpectedBlock {
  // File position of the block's start address, e.g. 2 right after a leading FF FF marker.
  std::int64_t offset;
  std::int32_t start;
  std::int32_t end;
  const char* data;
  // Data bytes the file actually held, at most the declared End - Start + 1.
  std::int32_t loaded;
  // True when an FF FF marker came just before this block; a marker after the last block sets it
  // on no block.
  bool after_header;
};

struct ParseCase {
  const char* name;
  std::string hex;
  // Markers counted wherever they appear, e.g. 1 for MarkerOnlyLater although the file does not
  // start with one.
  std::int32_t header_count;
  bool starts_with_header;
  std::vector<ExpectedBlock> blocks;
  std::vector<std::u16string> problems;
  // Absent when no block wrote the run bytes.
  std::optional<std::int32_t> run = std::nullopt;
  // Init addresses in the order the blocks wrote them.
  std::vector<std::int32_t> inits = {};
};

// Gives gtest the row name, so failures name the case instead of dumping the struct.
void PrintTo(const ParseCase& row, std::ostream* os) { *os << row.name; }

// Worked row ShortenedBlock: marker at 0, block at offset 2 declares $2000-$2003 (4 bytes) but
// only 01 02 follow, so Loaded is 2 and the message says 2 of 4. Messages print addresses in
// decimal: InvalidRangeInDecimal's $A000-$8000 appears as 40960-32768.
const ParseCase kParseCases[] = {
    {"NoBytes", "", 0, false, {}, {}},
    {"LoneZeroByte", "00", 0, false, {}, {u"Chýba hlavička $FFFF", u"Neúplná adresa na pozícii 0"}},
    {"LoneFFByte", "FF", 0, false, {}, {u"Chýba hlavička $FFFF", u"Neúplná adresa na pozícii 0"}},
    {"MarkerOnly", "FF FF", 1, true, {}, {}},
    {"ThreeMarkers", "FF FF FF FF FF FF", 3, true, {}, {}},
    {"TwoMarkersBeforeBlock",
     "FF FF FF FF 00 20 00 20 01",
     2,
     true,
     {{4, 0x2000, 0x2000, "01", 1, true}},
     {}},
    {"CutStartAddress", "FF FF 00", 1, true, {}, {u"Neúplná adresa na pozícii 2"}},
    {"StartAddressOnly",
     "FF FF 00 20",
     1,
     true,
     {},
     {u"Nadbytočné adresy na konci súboru (pozícia 2)"}},
    {"CutEndAddress",
     "FF FF 00 20 05",
     1,
     true,
     {},
     {u"Neúplná adresa na pozícii 2", u"Nadbytočné adresy na konci súboru (pozícia 2)"}},
    {"InvalidRangeInDecimal",
     "FF FF 00 A0 00 80",
     1,
     true,
     {},
     {u"Neplatné adresy 40960-32768 na pozícii 2"}},
    {"InvalidRangeAfterBlock",
     "FF FF 00 20 00 20 AA 00 30 FF 2F 01 02",
     1,
     true,
     {{2, 0x2000, 0x2000, "AA", 1, true}},
     {u"Neplatné adresy 12288-12287 na pozícii 7"}},
    {"ShortenedBlock",
     "FF FF 00 20 03 20 01 02",
     1,
     true,
     {{2, 0x2000, 0x2003, "01 02", 2, true}},
     {u"Blok 1 je skrátený: 2 z 4 bajtov"}},
    {"ShortenedBlockWithNoData",
     "FF FF 00 00 FF FF",
     1,
     true,
     {{2, 0x0000, 0xFFFF, "", 0, true}},
     {u"Blok 1 je skrátený: 0 z 65536 bajtov"},
     0,  // the zero bytes it covers $02E0-$02E3 with count as written
     {0}},
    {"ShortenedBlockStillSetsRun",
     "FF FF E0 02 E1 02 34",
     1,
     true,
     {{2, 0x02E0, 0x02E1, "34", 1, true}},
     {u"Blok 1 je skrátený: 1 z 2 bajtov"},
     0x0034},
    {"SecondBlockShortened",
     "FF FF 00 20 00 20 AA 00 30 01 30 BB",
     1,
     true,
     {{2, 0x2000, 0x2000, "AA", 1, true}, {7, 0x3000, 0x3001, "BB", 1, false}},
     {u"Blok 2 je skrátený: 1 z 2 bajtov"}},
    {"BlockDirectlyAfterBlock",
     "FF FF 00 20 00 20 AA 00 30 00 30 BB",
     1,
     true,
     {{2, 0x2000, 0x2000, "AA", 1, true}, {7, 0x3000, 0x3000, "BB", 1, false}},
     {}},
    {"MarkerBeforeEachBlock",
     "FF FF 00 20 00 20 AA FF FF 00 30 00 30 BB",
     2,
     true,
     {{2, 0x2000, 0x2000, "AA", 1, true}, {9, 0x3000, 0x3000, "BB", 1, true}},
     {}},
    {"NoMarker",
     "00 20 00 20 AA",
     0,
     false,
     {{0, 0x2000, 0x2000, "AA", 1, false}},
     {u"Chýba hlavička $FFFF"}},
    {"MarkerOnlyLater",
     "00 20 00 20 AA FF FF 00 30 00 30 BB",
     1,
     false,
     {{0, 0x2000, 0x2000, "AA", 1, false}, {7, 0x3000, 0x3000, "BB", 1, true}},
     {u"Chýba hlavička $FFFF"}},
    {"NoMarkerAndShortened",
     "00 20 03 20 01",
     0,
     false,
     {{0, 0x2000, 0x2003, "01", 1, false}},
     {u"Chýba hlavička $FFFF", u"Blok 1 je skrátený: 1 z 4 bajtov"}},
    {"NoMarkerAndCutEndAddress",
     "00 20 05",
     0,
     false,
     {},
     {u"Chýba hlavička $FFFF", u"Neúplná adresa na pozícii 0",
      u"Nadbytočné adresy na konci súboru (pozícia 0)"}},
    {"MarkerAfterDefectIsNeverRead",
     "FF FF 00 20 FF 1F FF FF",
     1,
     true,
     {},
     {u"Neplatné adresy 8192-8191 na pozícii 2"}},
    {"MarkerAfterLastBlockSetsNoFlagOnABlock",
     "FF FF 00 20 00 20 AA FF FF",
     2,
     true,
     {{2, 0x2000, 0x2000, "AA", 1, true}},
     {}},
    {"RunAndInitsFromBlocks",
     "FF FF 00 20 00 20 AA E2 02 E3 02 00 21 E0 02 E3 02 00 20 00 22",
     1,
     true,
     {{2, 0x2000, 0x2000, "AA", 1, true},
      {7, 0x02E2, 0x02E3, "00 21", 2, false},
      {13, 0x02E0, 0x02E3, "00 20 00 22", 4, false}},
     {},
     0x2000,
     {0x2100, 0x2200}},
};

class ParseModels : public testing::TestWithParam<ParseCase> {};

// Problems are compared as a whole vector, so the order and number of messages matter as much as
// their text.
TEST_P(ParseModels, BuildsTheModelAndItsMessages) {
  const ParseCase& row = GetParam();
  const std::vector<std::uint8_t> bytes = HexBytes(row.hex);
  const XexFile file = XexFile::Parse(bytes);

  // FileLength is the input size even when parsing stopped at a defect.
  EXPECT_EQ(file.FileLength, static_cast<std::int64_t>(bytes.size()));
  EXPECT_EQ(file.HeaderCount, row.header_count);
  EXPECT_EQ(file.StartsWithHeader, row.starts_with_header);
  EXPECT_EQ(file.Problems, row.problems);
  EXPECT_EQ(file.Run, row.run);
  EXPECT_EQ(file.Inits, row.inits);
  // ASSERT, so the loop below never indexes past the segments actually built.
  ASSERT_EQ(file.Segments.size(), row.blocks.size());
  for (std::size_t i = 0; i < row.blocks.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "block " << i + 1);
    const XexSegment& block = file.Segments[i];
    const ExpectedBlock& expected = row.blocks[i];
    std::vector<std::uint8_t> data = HexBytes(expected.data);
    // Pads the expected bytes to the declared length, because the model zero-fills the unloaded
    // tail: "01 02" for $2000-$2003 becomes 01 02 00 00.
    data.resize(static_cast<std::size_t>(expected.end - expected.start + 1));
    // Blocks are numbered from 1 in file order.
    EXPECT_EQ(block.Number, static_cast<std::int32_t>(i) + 1);
    EXPECT_EQ(block.Offset, expected.offset);
    EXPECT_EQ(block.Start, expected.start);
    EXPECT_EQ(block.End, expected.end);
    EXPECT_EQ(block.Loaded, expected.loaded);
    EXPECT_EQ(block.AfterHeader, expected.after_header);
    EXPECT_TRUE(block.Data == data) << "Data differs";
  }
}

// The invariants of a finished model hold whatever the bytes.
TEST_P(ParseModels, KeepsTheModelInvariants) {
  // Runs every table row again, so each new row is also checked against these rules.
  const std::vector<std::uint8_t> bytes = HexBytes(GetParam().hex);
  const XexFile file = XexFile::Parse(bytes);
  std::int64_t previous_offset = -1;
  for (std::size_t i = 0; i < file.Segments.size(); ++i) {
    const XexSegment& block = file.Segments[i];
    // Inclusive range, so $2000-$2003 declares 4 bytes and $0000-$FFFF declares 65536.
    const std::int32_t declared = block.End - block.Start + 1;
    EXPECT_EQ(block.Number, static_cast<std::int32_t>(i) + 1);
    EXPECT_LE(block.Start, block.End);
    // An FF FF where a start address would be read is taken as a marker, so no block can start at
    // $FFFF.
    EXPECT_NE(block.Start, 0xFFFF);
    EXPECT_EQ(block.Data.size(), static_cast<std::size_t>(declared));
    EXPECT_GE(block.Loaded, 0);
    EXPECT_LE(block.Loaded, declared);
    // Bytes past Loaded are only zero fill, never leftovers.
    for (std::size_t at = static_cast<std::size_t>(block.Loaded); at < block.Data.size(); ++at) {
      ASSERT_EQ(block.Data[at], 0) << "at " << at;
    }
    if (i + 1 < file.Segments.size()) {
      // Reading stops at a short block, so a short block can only be the last one.
      EXPECT_EQ(block.Loaded, declared) << "only the last block may be short";
    }
    EXPECT_GT(block.Offset, previous_offset);
    // The 4 covers the start and end address words, so the block's loaded bytes must lie inside
    // the file.
    EXPECT_LE(block.Offset + 4 + block.Loaded, file.FileLength);
    previous_offset = block.Offset;
  }
  if (file.StartsWithHeader) {
    EXPECT_GE(file.HeaderCount, 1);
  }
  // The worst row, NoMarkerAndCutEndAddress, yields exactly three messages.
  EXPECT_LE(file.Problems.size(), 3u);
}

// Test names come from the row names, which must therefore be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Files, ParseModels, testing::ValuesIn(kParseCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct CodePointCase {
  const char* name;
  const char* hex;
  const char16_t* message;
};

void PrintTo(const CodePointCase& row, std::ostream* os) { *os << row.name; }

// The Slovak letters, pinned by code point: precomposed, one unit each.
const CodePointCase kCodePointCases[] = {
    {"MissingMarker", "00 20 00 20 AA", u"Ch\u00FDba hlavi\u010Dka $FFFF"},
    {"ShortenedBlock", "FF FF 00 20 03 20 01 02", u"Blok 1 je skr\u00E1ten\u00FD: 2 z 4 bajtov"},
    {"InvalidRange", "FF FF 00 A0 00 80", u"Neplatn\u00E9 adresy 40960-32768 na poz\u00EDcii 2"},
    {"IncompleteAddress", "FF FF 00", u"Ne\u00FApln\u00E1 adresa na poz\u00EDcii 2"},
    {"TrailingAddress", "FF FF 00 20",
     u"Nadbyto\u010Dn\u00E9 adresy na konci s\u00FAboru (poz\u00EDcia 2)"},
};

class MessageCodePoints : public testing::TestWithParam<CodePointCase> {};

TEST_P(MessageCodePoints, UsePrecomposedLetters) {
  const XexFile file = XexFile::Parse(HexBytes(GetParam().hex));
  ASSERT_FALSE(file.Problems.empty());
  EXPECT_EQ(file.Problems.front(), std::u16string(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Slovak, MessageCodePoints, testing::ValuesIn(kCodePointCases),
                         [](const auto& row) { return std::string(row.param.name); });

// "Chýba hlavička $FFFF" is 20 UTF-16 units with ý at index 2 and č at index 11, so each letter
// must be one unit.
TEST(ParseMessages, MissingMarkerCodeUnits) {
  const XexFile file = XexFile::Parse(HexBytes("00 20 00 20 AA"));
  ASSERT_EQ(file.Problems.size(), 1u);
  const std::u16string& text = file.Problems.front();
  ASSERT_EQ(text.size(), 20u);
  EXPECT_EQ(text[2], char16_t{0x00FD});
  EXPECT_EQ(text[11], char16_t{0x010D});
}

// The whole-memory block at offset 2 loads all 65536 filler bytes, so the next start address sits
// at 6 + 65536 = 65542, which the message prints as plain decimal.
TEST(ParseMessages, PositionBeyondSixteenBitsIsPlainDecimal) {
  std::vector<std::uint8_t> bytes = HexBytes("FF FF 00 00 FF FF");
  bytes.resize(6 + 65536, 0x5A);
  for (const std::uint8_t byte : HexBytes("00 20 FF 1F")) {
    bytes.push_back(byte);
  }
  const XexFile file = XexFile::Parse(bytes);
  ASSERT_EQ(file.Segments.size(), 1u);
  EXPECT_EQ(file.Segments.front().Loaded, 65536);
  EXPECT_EQ(file.Problems,
            std::vector<std::u16string>{u"Neplatné adresy 8192-8191 na pozícii 65542"});
}

// Twelve full one-byte blocks are followed by a thirteenth declaring $2000-$2001 with no data
// byte, so the message names block 13 with 0 of 2.
TEST(ParseMessages, ManyBlocksAreNumberedInFileOrder) {
  std::vector<std::uint8_t> bytes = HexBytes("FF FF");
  for (int i = 0; i < 12; ++i) {
    for (const std::uint8_t byte : HexBytes("00 20 00 20 AA")) {
      bytes.push_back(byte);
    }
  }
  bytes.push_back(0x00);
  bytes.push_back(0x20);
  bytes.push_back(0x01);
  bytes.push_back(0x20);
  const XexFile file = XexFile::Parse(bytes);
  ASSERT_EQ(file.Segments.size(), 13u);
  EXPECT_EQ(file.Segments.back().Number, 13);
  EXPECT_EQ(file.Problems, std::vector<std::u16string>{u"Blok 13 je skrátený: 0 z 2 bajtov"});
}

}  // namespace
}  // namespace quorvin
