/*
 * Tests XexReader, which turns file bytes lazily into events (headers, segments and three kinds of
 * defect), and its TryReadWord helper. A Sequence from Read hands out independent Enumerations;
 * each Advance reads only the next item from the caller's byte vector, so some tests change bytes
 * between advances to prove it. Tables compare every event field, including that only Segment
 * events allocate data, and lifecycle tests cover the end, Close and a second enumeration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "HexBytes.h"
#include "Quorvin.Core/XexEvent.h"
#include "Quorvin.Core/XexReader.h"

namespace quorvin {

// Lets gtest print event kinds by name; it sits in quorvin beside XexEventKind so
// argument-dependent lookup finds it, and an unknown value prints as its number.
void PrintTo(XexEventKind kind, std::ostream* os) {
  switch (kind) {
    case XexEventKind::Header:
      *os << "Header";
      return;
    case XexEventKind::Segment:
      *os << "Segment";
      return;
    case XexEventKind::InvalidRange:
      *os << "InvalidRange";
      return;
    case XexEventKind::IncompleteAddress:
      *os << "IncompleteAddress";
      return;
    case XexEventKind::MissingEndAddress:
      *os << "MissingEndAddress";
      return;
  }
  *os << "XexEventKind(" << static_cast<std::int32_t>(kind) << ")";
}

namespace {

using Kind = XexEventKind;

// One expected event. For a Segment, `data` gives the bytes the file held and
// is zero-padded to the declared length End - Start + 1.
struct ExpectedEvent {
  Kind kind;
  // Position of the item's first byte in the file.
  std::int64_t offset;
  std::int32_t start = 0;
  std::int32_t end = 0;
  const char* data = "";
  std::int32_t loaded = 0;
  // True when the cut address was the end address rather than the start address.
  bool is_end_address = false;
};

// Header events report both Start and End as $FFFF.
ExpectedEvent Header(std::int64_t offset) { return {Kind::Header, offset, 0xFFFF, 0xFFFF}; }
ExpectedEvent Segment(std::int64_t offset, std::int32_t start, std::int32_t end, const char* data,
                      std::int32_t loaded) {
  return {Kind::Segment, offset, start, end, data, loaded};
}
ExpectedEvent InvalidRange(std::int64_t offset, std::int32_t start, std::int32_t end) {
  return {Kind::InvalidRange, offset, start, end};
}
// Start stays 0 because no address word was completed.
ExpectedEvent CutStartAddress(std::int64_t offset) { return {Kind::IncompleteAddress, offset}; }
ExpectedEvent CutEndAddress(std::int64_t offset, std::int32_t start) {
  // The start word was read, so it is reported alongside the cut end address.
  return {Kind::IncompleteAddress, offset, start, 0, "", 0, true};
}
ExpectedEvent MissingEndAddress(std::int64_t offset, std::int32_t start) {
  return {Kind::MissingEndAddress, offset, start};
}

struct ReaderCase {
  const char* name;
  const char* hex;
  std::vector<ExpectedEvent> events;
};

void PrintTo(const ReaderCase& row, std::ostream* os) { *os << row.name; }

// Worked row CutEndAddress "FF FF 00 20 05": header at 0, start $2000 read at 2, one byte left for
// the end word, so IncompleteAddress flagged as end address and then MissingEndAddress, both at
// offset 2. EndBelowStartStopsReading shows nothing after an invalid range is reported, and
// EndAddressFFFFIsNoMarker shows FF FF is a marker only where a start address would be read.
const ReaderCase kReaderCases[] = {
    {"NoBytes", "", {}},
    {"LoneByte", "FF", {CutStartAddress(0)}},
    {"LoneZeroByte", "00", {CutStartAddress(0)}},
    {"MarkerOnly", "FF FF", {Header(0)}},
    {"CutStartAddress", "FF FF 00", {Header(0), CutStartAddress(2)}},
    {"StartAddressOnly", "FF FF 00 20", {Header(0), MissingEndAddress(2, 0x2000)}},
    {"CutEndAddress",
     "FF FF 00 20 05",
     {Header(0), CutEndAddress(2, 0x2000), MissingEndAddress(2, 0x2000)}},
    {"EndBelowStartStopsReading",
     "FF FF 00 20 FF 1F 11 22 33",
     {Header(0), InvalidRange(2, 0x2000, 0x1FFF)}},
    {"InvalidRangeWithoutMarker", "00 A0 00 80", {InvalidRange(0, 0xA000, 0x8000)}},
    {"WholeBlock", "FF FF 00 20 01 20 AA BB", {Header(0), Segment(2, 0x2000, 0x2001, "AA BB", 2)}},
    {"ShortBlockIsZeroFilled",
     "FF FF 00 20 03 20 01 02",
     {Header(0), Segment(2, 0x2000, 0x2003, "01 02 00 00", 2)}},
    {"BlockWithNoDataByte", "FF FF 00 20 00 20", {Header(0), Segment(2, 0x2000, 0x2000, "00", 0)}},
    {"WholeMemoryBlockWithNoData",
     "FF FF 00 00 FF FF",
     {Header(0), Segment(2, 0x0000, 0xFFFF, "", 0)}},
    {"LoneByteAfterBlock",
     "FF FF 00 20 00 20 AA 07",
     {Header(0), Segment(2, 0x2000, 0x2000, "AA", 1), CutStartAddress(7)}},
    {"MarkerBetweenBlocks",
     "FF FF 00 20 00 20 AA FF FF E0 02 E1 02 00 20",
     {Header(0), Segment(2, 0x2000, 0x2000, "AA", 1), Header(7),
      Segment(9, 0x02E0, 0x02E1, "00 20", 2)}},
    {"BlocksWithoutMarkerBetween",
     "FF FF 00 20 00 20 AA 00 30 01 30 BB CC",
     {Header(0), Segment(2, 0x2000, 0x2000, "AA", 1), Segment(7, 0x3000, 0x3001, "BB CC", 2)}},
    {"TwoMarkersInARow",
     "FF FF FF FF 00 20 00 20 01",
     {Header(0), Header(2), Segment(4, 0x2000, 0x2000, "01", 1)}},
    {"EndAddressFFFFIsNoMarker",
     "FF FF FE FF FF FF 01",
     {Header(0), Segment(2, 0xFFFE, 0xFFFF, "01 00", 1)}},
    {"FFFFInsideDataIsData",
     "FF FF 00 20 01 20 FF FF",
     {Header(0), Segment(2, 0x2000, 0x2001, "FF FF", 2)}},
    {"BlockWithoutMarker", "00 20 00 20 AA", {Segment(0, 0x2000, 0x2000, "AA", 1)}},
    {"MarkerAfterUnmarkedBlock",
     "00 20 00 20 AA FF FF",
     {Segment(0, 0x2000, 0x2000, "AA", 1), Header(5)}},
};

// Copies each current event until Advance answers false.
std::vector<XexEvent> AllEvents(XexReader::Enumeration& events) {
  std::vector<XexEvent> all;
  while (events.Advance()) {
    all.push_back(events.Current());
  }
  return all;
}

// Uses a new Enumeration, so each call starts from the first event.
std::vector<XexEvent> AllEvents(const XexReader::Sequence& sequence) {
  XexReader::Enumeration events = sequence.Enumerate();
  return AllEvents(events);
}

std::vector<std::uint8_t> ExpectedData(const ExpectedEvent& expected) {
  std::vector<std::uint8_t> data = HexBytes(expected.data);
  // Only segments are padded to their declared length; other events expect empty data.
  if (expected.kind == Kind::Segment) {
    data.resize(static_cast<std::size_t>(expected.end - expected.start + 1));
  }
  return data;
}

void ExpectEvent(const XexEvent& actual, const ExpectedEvent& expected) {
  EXPECT_EQ(actual.Kind, expected.kind);
  EXPECT_EQ(actual.Offset, expected.offset);
  EXPECT_EQ(actual.Start, expected.start);
  EXPECT_EQ(actual.End, expected.end);
  EXPECT_EQ(actual.Loaded, expected.loaded);
  EXPECT_EQ(actual.IsEndAddress, expected.is_end_address);
  const std::vector<std::uint8_t> data = ExpectedData(expected);
  ASSERT_EQ(actual.Data.size(), data.size());
  EXPECT_TRUE(actual.Data == data) << "Data differs";
  if (expected.kind != Kind::Segment) {
    // Capacity 0, not just size 0, shows non-segment events never allocated.
    EXPECT_EQ(actual.Data.capacity(), 0u) << "only a Segment allocates data";
  }
}

void ExpectEvents(const std::vector<XexEvent>& actual, const std::vector<ExpectedEvent>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "event " << i);
    ExpectEvent(actual[i], expected[i]);
  }
}

class ReaderEvents : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderEvents, YieldsEventsInFileOrder) {
  const std::vector<std::uint8_t> bytes = HexBytes(GetParam().hex);
  ExpectEvents(AllEvents(XexReader::Read(bytes)), GetParam().events);
}

TEST_P(ReaderEvents, KeepsAnsweringFalseAfterTheEnd) {
  const std::vector<std::uint8_t> bytes = HexBytes(GetParam().hex);
  XexReader::Enumeration events = XexReader::Read(bytes).Enumerate();
  const std::vector<XexEvent> all = AllEvents(events);
  EXPECT_FALSE(events.Advance());
  EXPECT_FALSE(events.Advance());
  if (!all.empty()) {
    // The current event stays the one of the last advance that answered true.
    ExpectEvent(events.Current(), GetParam().events.back());
  }
}

TEST_P(ReaderEvents, SecondEnumerationAfterTheEndStartsAgain) {
  const std::vector<std::uint8_t> bytes = HexBytes(GetParam().hex);
  const XexReader::Sequence sequence = XexReader::Read(bytes);
  ExpectEvents(AllEvents(sequence), GetParam().events);
  ExpectEvents(AllEvents(sequence), GetParam().events);
}

// Advances two enumerations of one sequence in turn, each until it answers false, to show they
// share no position.
TEST_P(ReaderEvents, InterleavedEnumerationsKeepTheirOwnPosition) {
  const std::vector<std::uint8_t> bytes = HexBytes(GetParam().hex);
  const XexReader::Sequence sequence = XexReader::Read(bytes);
  XexReader::Enumeration first = sequence.Enumerate();
  XexReader::Enumeration second = sequence.Enumerate();
  std::vector<XexEvent> first_events;
  std::vector<XexEvent> second_events;
  bool first_going = true;
  bool second_going = true;
  while (first_going || second_going) {
    // The assignment stops advancing an enumeration once it answers false while the other carries
    // on.
    if (first_going && (first_going = first.Advance())) first_events.push_back(first.Current());
    if (second_going && (second_going = second.Advance())) {
      second_events.push_back(second.Current());
    }
  }
  ExpectEvents(first_events, GetParam().events);
  ExpectEvents(second_events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Edges, ReaderEvents, testing::ValuesIn(kReaderCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ReaderLifecycle, CloseBeforeTheFirstAdvanceEndsAtOnce) {
  const std::vector<std::uint8_t> bytes = HexBytes("FF FF 00 20 00 20 AA");
  XexReader::Enumeration events = XexReader::Read(bytes).Enumerate();
  events.Close();
  EXPECT_FALSE(events.Advance());
  EXPECT_FALSE(events.Advance());
}

TEST(ReaderLifecycle, AdvanceAfterCloseAnswersFalse) {
  const std::vector<std::uint8_t> bytes = HexBytes("FF FF 00 20 00 20 AA FF FF");
  XexReader::Enumeration events = XexReader::Read(bytes).Enumerate();
  ASSERT_TRUE(events.Advance());
  events.Close();
  EXPECT_FALSE(events.Advance());
  EXPECT_FALSE(events.Advance());
}

// After an incomplete end address a MissingEndAddress is still owed; Close drops it instead of
// reporting it.
TEST(ReaderLifecycle, CloseDropsTheOwedMissingEndAddress) {
  const std::vector<std::uint8_t> bytes = HexBytes("FF FF 00 20 05");
  XexReader::Enumeration events = XexReader::Read(bytes).Enumerate();
  ASSERT_TRUE(events.Advance());
  ASSERT_TRUE(events.Advance());
  ASSERT_EQ(events.Current().Kind, Kind::IncompleteAddress);
  events.Close();
  EXPECT_FALSE(events.Advance());
}

// Closing one enumeration midway does not affect a new enumeration of the same sequence.
TEST(ReaderLifecycle, SecondEnumerationAfterCloseStartsAgain) {
  const std::vector<std::uint8_t> bytes = HexBytes("FF FF 00 20 00 20 AA");
  const XexReader::Sequence sequence = XexReader::Read(bytes);
  XexReader::Enumeration first = sequence.Enumerate();
  ASSERT_TRUE(first.Advance());
  ASSERT_TRUE(first.Advance());
  first.Close();
  ExpectEvents(AllEvents(sequence), {Header(0), Segment(2, 0x2000, 0x2000, "AA", 1)});
}

TEST(ReaderLifecycle, ReadsNothingBeforeTheFirstAdvance) {
  std::vector<std::uint8_t> bytes = HexBytes("00 00 00 00 00");
  const XexReader::Sequence sequence = XexReader::Read(bytes);
  XexReader::Enumeration events = sequence.Enumerate();
  // Same size, new contents: whatever the first advance reports was read by it.
  const std::vector<std::uint8_t> file = HexBytes("FF FF 00 20 00");
  // Same size, so the vector is rewritten in place without reallocating.
  std::copy(file.begin(), file.end(), bytes.begin());
  ExpectEvents(AllEvents(events),
               {Header(0), CutEndAddress(2, 0x2000), MissingEndAddress(2, 0x2000)});
}

TEST(ReaderLifecycle, EachAdvanceReadsOnlyItsOwnItem) {
  std::vector<std::uint8_t> bytes = HexBytes("FF FF 00 20 00 20 AA 00 00 00 00 00");
  XexReader::Enumeration events = XexReader::Read(bytes).Enumerate();
  ASSERT_TRUE(events.Advance());
  ASSERT_TRUE(events.Advance());
  // Bytes 7-8 become FF FF only after the segment was reported, so the third advance finding
  // Header(7) proves they had not been read before.
  bytes[7] = 0xFF;
  bytes[8] = 0xFF;
  ASSERT_TRUE(events.Advance());
  ExpectEvent(events.Current(), Header(7));
}

TEST(ReaderLifecycle, SegmentDataIsACopyTheConsumerMayTake) {
  std::vector<std::uint8_t> bytes = HexBytes("00 20 01 20 AA BB 00 30 00 30 CC");
  XexReader::Enumeration events = XexReader::Read(bytes).Enumerate();
  ASSERT_TRUE(events.Advance());
  // Moving the data out of Current is allowed and does not disturb the next advance.
  std::vector<std::uint8_t> taken = std::move(events.Current().Data);
  // The taken copy must stay AA BB after the source byte changes.
  bytes[4] = 0x11;
  EXPECT_EQ(taken, HexBytes("AA BB"));
  ASSERT_TRUE(events.Advance());
  ExpectEvent(events.Current(), Segment(6, 0x3000, 0x3000, "CC", 1));
  EXPECT_FALSE(events.Advance());
}

TEST(ReaderLifecycle, LargestBlockHoldsAllItsBytes) {
  std::vector<std::uint8_t> bytes = HexBytes("FF FF 00 00 FF FF");
  for (std::size_t i = 0; i < 65536; ++i) {
    // The pattern i * 7 + 1 varies byte to byte, so shifted or dropped bytes show up in the
    // comparison.
    bytes.push_back(static_cast<std::uint8_t>(i * 7 + 1));
  }
  bytes.push_back(0x09);  // a lone byte after the block
  XexReader::Enumeration events = XexReader::Read(bytes).Enumerate();
  ASSERT_TRUE(events.Advance());
  ASSERT_TRUE(events.Advance());
  const XexEvent& block = events.Current();
  EXPECT_EQ(block.Kind, Kind::Segment);
  EXPECT_EQ(block.Loaded, 65536);
  ASSERT_EQ(block.Data.size(), 65536u);
  EXPECT_TRUE(std::equal(block.Data.begin(), block.Data.end(), bytes.begin() + 6));
  ASSERT_TRUE(events.Advance());
  // The lone byte sits at 6 + 65536 = 65542.
  ExpectEvent(events.Current(), CutStartAddress(65542));
  EXPECT_FALSE(events.Advance());
}

struct WordCase {
  const char* name;
  const char* hex;
  std::int64_t pos_in;
  bool read;
  std::int64_t pos_out;
  std::int32_t word;
  bool one_byte_left;
};

void PrintTo(const WordCase& row, std::ostream* os) { *os << row.name; }

// On success the word is little-endian and the position moves by 2. With one byte left, the
// position still moves to the end and one_byte_left is set; at the end nothing moves. Both
// failures give word 0 and return false.
const WordCase kWordCases[] = {
    {"NoBytes", "", 0, false, 0, 0, false},
    {"OneByte", "AA", 0, false, 1, 0, true},
    {"LittleEndian", "34 12", 0, true, 2, 0x1234, false},
    {"HighestWord", "FF FF", 0, true, 2, 0xFFFF, false},
    {"InTheMiddle", "00 34 12 56", 1, true, 3, 0x1234, false},
    {"LastByteIsPassedOver", "00 34 12", 2, false, 3, 0, true},
    {"AtTheEnd", "00 34 12", 3, false, 3, 0, false},
};

class ReaderWord : public testing::TestWithParam<WordCase> {};

TEST_P(ReaderWord, ReadsTwoBytesOrMovesToTheEnd) {
  const WordCase& row = GetParam();
  const std::vector<std::uint8_t> bytes = HexBytes(row.hex);
  std::int64_t read_pos = row.pos_in;
  // Seeded with -7 and the opposite flag, so the test proves both outputs are written on every
  // call.
  std::int32_t word = -7;
  bool one_byte_left = !row.one_byte_left;
  EXPECT_EQ(XexReader::TryReadWord(bytes, read_pos, word, one_byte_left), row.read);
  EXPECT_EQ(read_pos, row.pos_out);
  EXPECT_EQ(word, row.word);
  EXPECT_EQ(one_byte_left, row.one_byte_left);
}

INSTANTIATE_TEST_SUITE_P(Edges, ReaderWord, testing::ValuesIn(kWordCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace quorvin
