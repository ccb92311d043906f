/*
 * Tests XexFile::ApplyVectors, which copies whatever a block writes into $02E0-$02E3 into a
 * four-byte vector buffer and derives Run and Inits from it. Each row feeds its blocks one by one
 * through ApplyVectors with one shared buffer, then checks Run, Inits and the final buffer bytes.
 * Run is read little-endian from the first two buffer bytes whenever a block touches them, and an
 * init address is appended whenever a block touches the last two. Further tests cover the empty
 * model and how Parse carries the buffer across blocks of one file but not across files.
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

// A block as ApplyVectors sees it: `data` holds the bytes the file held and is
// zero-padded to the declared length, as the reader leaves it. A counting block
// is full and holds at index i the byte i & $FF instead.
struct BlockRow {
  std::int32_t start;
  std::int32_t end;
  const char* data;
  // When set, `data` is ignored and every byte is its index & $FF.
  bool counting = false;
};

struct VectorCase {
  const char* name;
  std::vector<BlockRow> blocks;
  std::optional<std::int32_t> run;
  std::vector<std::int32_t> inits;
  const char* buffer;  // the vector buffer after the last block
};

void PrintTo(const VectorCase& row, std::ostream* os) { *os << row.name; }

// Worked row LowRunByteLaterCombinesWithEarlierHighByte: the first block puts 40 at $02E1 (buffer
// 00 40), the second puts 10 at $02E0 (buffer 10 40), so Run is $4010. In
// WideBlockUsesItsBytesAtE0ToE3 the block starts at $0200, so index $E0 holds E0 and Run is $E1E0
// with init $E3E2.
const VectorCase kVectorCases[] = {
    {"NoVectorTouched", {{0x2000, 0x2001, "AA BB"}}, std::nullopt, {}, "00 00 00 00"},
    {"RunOnly", {{0x02E0, 0x02E1, "00 20"}}, 0x2000, {}, "00 20 00 00"},
    {"RunAndInitInOneBlock", {{0x02E0, 0x02E3, "00 20 00 30"}}, 0x2000, {0x3000}, "00 20 00 30"},
    {"LaterRunReplacesEarlier",
     {{0x02E0, 0x02E1, "00 20"}, {0x02E0, 0x02E1, "00 30"}},
     0x3000,
     {},
     "00 30 00 00"},
    {"SameInitTwiceIsKeptTwice",
     {{0x02E2, 0x02E3, "00 24"}, {0x02E2, 0x02E3, "00 24"}},
     std::nullopt,
     {0x2400, 0x2400},
     "00 00 00 24"},
    {"HighRunByteAloneCombinesWithZero", {{0x02E1, 0x02E1, "40"}}, 0x4000, {}, "00 40 00 00"},
    {"LowRunByteLaterCombinesWithEarlierHighByte",
     {{0x02E1, 0x02E1, "40"}, {0x02E0, 0x02E0, "10"}},
     0x4010,
     {},
     "10 40 00 00"},
    {"PartialInitCombinesWithEarlierInit",
     {{0x02E2, 0x02E3, "34 56"}, {0x02E3, 0x02E3, "12"}},
     std::nullopt,
     {0x5634, 0x1234},
     "00 00 34 12"},
    {"LowInitByteAloneCombinesWithZero",
     {{0x02E2, 0x02E2, "C0"}},
     std::nullopt,
     {0x00C0},
     "00 00 C0 00"},
    {"BlockEndingInsideRunVector", {{0x02DF, 0x02E0, "AA BB"}}, 0x00BB, {}, "BB 00 00 00"},
    {"BlockStartingInsideInitVector",
     {{0x02E3, 0x02E4, "12 34"}},
     std::nullopt,
     {0x1200},
     "00 00 00 12"},
    {"BlockSpanningRunAndInitOnly", {{0x02E1, 0x02E2, "20 08"}}, 0x2000, {0x0008}, "00 20 08 00"},
    {"WideBlockUsesItsBytesAtE0ToE3",
     {{0x0200, 0x03FF, "", /*counting=*/true}},
     0xE1E0,
     {0xE3E2},
     "E0 E1 E2 E3"},
    {"ZeroTailOfShortBlockCounts", {{0x02E0, 0x02E3, "77"}}, 0x0077, {0x0000}, "77 00 00 00"},
    {"BlockAboveTheVectors", {{0x02E4, 0xFFFF, "01 02"}}, std::nullopt, {}, "00 00 00 00"},
    {"BlockBelowTheVectors", {{0x0000, 0x02DF, ""}}, std::nullopt, {}, "00 00 00 00"},
    {"ZerosStillCountAsWritten", {{0x02E0, 0x02E3, "00 00 00 00"}}, 0, {0}, "00 00 00 00"},
    {"InitWriteLeavesRunAlone",
     {{0x02E0, 0x02E1, "00 20"}, {0x02E2, 0x02E3, "00 30"}},
     0x2000,
     {0x3000},
     "00 20 00 30"},
    {"RunWriteAddsNoInit",
     {{0x02E2, 0x02E3, "00 30"}, {0x02E0, 0x02E1, "00 20"}},
     0x2000,
     {0x3000},
     "00 20 00 30"},
};

// Loaded counts the bytes given before zero-padding to the declared length, matching what the
// reader leaves.
XexSegment MakeBlock(const BlockRow& row, std::int32_t number) {
  XexSegment block;
  block.Data = HexBytes(row.data);
  block.Loaded = static_cast<std::int32_t>(block.Data.size());
  block.Data.resize(static_cast<std::size_t>(row.end - row.start + 1));
  if (row.counting) {
    for (std::size_t i = 0; i < block.Data.size(); ++i) {
      block.Data[i] = static_cast<std::uint8_t>(i & 0xFF);
    }
    // A counting block overwrites the padding too, so it counts as fully loaded.
    block.Loaded = static_cast<std::int32_t>(block.Data.size());
  }
  block.Number = number;
  block.Start = row.start;
  block.End = row.end;
  return block;
}

class VectorRule : public testing::TestWithParam<VectorCase> {};

TEST_P(VectorRule, TakesRunAndInitsFromTheVectorBuffer) {
  XexFile file;
  // Brace initialisation zeroes the buffer, as each Parse starts from a zero buffer.
  XexFile::VectorBuffer vectors{};
  for (const BlockRow& row : GetParam().blocks) {
    // Numbered from 1 in the order the blocks are fed.
    file.Segments.push_back(MakeBlock(row, static_cast<std::int32_t>(file.Segments.size()) + 1));
    file.ApplyVectors(file.Segments.back(), vectors);
  }
  EXPECT_EQ(file.Run, GetParam().run);
  EXPECT_EQ(file.Inits, GetParam().inits);
  const std::vector<std::uint8_t> buffer(vectors.begin(), vectors.end());
  EXPECT_EQ(buffer, HexBytes(GetParam().buffer));
}

INSTANTIATE_TEST_SUITE_P(Rule, VectorRule, testing::ValuesIn(kVectorCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(XexFileModel, NewModelIsEmpty) {
  const XexFile file;
  EXPECT_TRUE(file.Segments.empty());
  EXPECT_TRUE(file.Problems.empty());
  EXPECT_TRUE(file.Inits.empty());
  EXPECT_EQ(file.FileLength, 0);
  EXPECT_EQ(file.HeaderCount, 0);
  EXPECT_FALSE(file.StartsWithHeader);
  EXPECT_FALSE(file.Run.has_value());
}

// The middle block touches no vector byte, yet the third block's low byte still joins the first
// block's high byte, so the buffer lives for the whole parse.
TEST(XexFileModel, VectorsCombineAcrossBlocksOfOneAnalysis) {
  // $02E1 := $40 in the first block, $02E0 := $10 in the third.
  const std::vector<std::uint8_t> bytes =
      HexBytes("FF FF E1 02 E1 02 40 00 20 00 20 AA FF FF E0 02 E0 02 10");
  const XexFile file = XexFile::Parse(bytes);
  ASSERT_EQ(file.Segments.size(), 3u);
  EXPECT_EQ(file.Run, 0x4010);
}

// The second parse gives $0010, not $4010, so no buffer state carries over from the first.
TEST(XexFileModel, EveryAnalysisStartsWithAZeroVectorBuffer) {
  const XexFile first = XexFile::Parse(HexBytes("FF FF E1 02 E1 02 40"));
  EXPECT_EQ(first.Run, 0x4000);
  const XexFile second = XexFile::Parse(HexBytes("FF FF E0 02 E0 02 10"));
  EXPECT_EQ(second.Run, 0x0010);
}

// One loaded byte of $02E0-$02E3 still writes all four vector bytes, with zero fill: Run $0077 and
// init 0.
TEST(XexFileModel, ShortBlockStillReachesTheVectors) {
  const XexFile file = XexFile::Parse(HexBytes("FF FF E0 02 E3 02 77"));
  EXPECT_EQ(file.Run, 0x0077);
  EXPECT_EQ(file.Inits, std::vector<std::int32_t>{0});
}

}  // namespace
}  // namespace quorvin
