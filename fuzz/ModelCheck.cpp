/*
 * Checks an XexFile model against the reader's events and the input bytes, then against its own
 * invariants, against vector addresses recomputed from block data, and through its queries.
 * CheckModel runs the four steps in that order. The later steps index Data by Start and Loaded,
 * which the invariant step has already bounded. Require stops the process at the first failure.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "Checks.h"
#include "Quorvin.Core/XexEvent.h"
#include "Quorvin.Core/XexFile.h"
#include "Quorvin.Core/XexSegment.h"
#include "Require.h"

namespace quorvin::fuzz {

namespace {

// $02E0-$02E1 hold the run address and $02E2-$02E3 the init address; kVectorsEnd is the last byte
// of that window.
constexpr std::int32_t kRunVector = 0x02E0;
constexpr std::int32_t kInitVector = 0x02E2;
constexpr std::int32_t kVectorsEnd = 0x02E3;

// Inclusive overlap test: a block $02E1-$02E5 meets $02E2-$02E3, while one ending at $02E1 does
// not.
bool Meets(const XexSegment& segment, std::int32_t first, std::int32_t last) {
  return segment.Start <= last && segment.End >= first;
}

void CheckBlocksAgainstEvents(std::span<const std::uint8_t> bytes,
                              const std::vector<XexEvent>& events, const XexFile& file) {
  Require(file.FileLength == static_cast<std::int64_t>(bytes.size()),
          "FileLength is the number of input bytes");
  std::size_t block = 0;
  std::int32_t markers = 0;
  // Set by a marker event and cleared by each block event, so it records whether any marker came
  // since the previous block.
  bool after_header = false;
  for (const XexEvent& event : events) {
    if (event.Kind == XexEventKind::Header) {
      ++markers;
      after_header = true;
    }
    if (event.Kind != XexEventKind::Segment) {
      continue;
    }
    // Blocks are matched to block events by position, and the bound is checked first so the index
    // below stays in range.
    Require(block < file.Segments.size(), "every block event becomes a block");
    const XexSegment& segment = file.Segments[block];
    Require(segment.Offset == event.Offset && segment.Start == event.Start &&
                segment.End == event.End && segment.Loaded == event.Loaded &&
                segment.Data == event.Data,
            "a block carries the values of its block event");
    Require(segment.AfterHeader == after_header,
            "AfterHeader tells whether a marker stands since the previous block");
    after_header = false;
    ++block;
  }
  Require(block == file.Segments.size(), "the blocks are exactly the block events");
  Require(file.HeaderCount == markers, "HeaderCount counts the marker events");
  const bool first_is_marker = !events.empty() && events.front().Kind == XexEventKind::Header;
  Require(file.StartsWithHeader == first_is_marker,
          "StartsWithHeader tells whether the first event is a marker");
  // Ties the same flag to the raw bytes, so a leading marker event must sit on FF FF at offset 0.
  Require(file.StartsWithHeader == (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFF),
          "StartsWithHeader tells whether the data begin with FF FF");
}

void CheckInvariants(const XexFile& file) {
  const std::vector<XexSegment>& segments = file.Segments;
  std::size_t init_blocks = 0;
  bool run_block = false;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const XexSegment& segment = segments[i];
    Require(segment.Number == static_cast<std::int32_t>(i) + 1,
            "invariant 1: Number is the 1-based position");
    Require(segment.Start >= 0 && segment.Start <= segment.End && segment.End <= 0xFFFF &&
                segment.Start != 0xFFFF,
            "invariant 3: Start <= End, Start never $FFFF");
    const std::int32_t declared = DeclaredLength(segment.Start, segment.End);
    // Checked before the zero scan below, whose iterator arithmetic relies on Loaded lying within
    // Data.
    Require(segment.Data.size() == static_cast<std::size_t>(declared) && segment.Loaded >= 0 &&
                segment.Loaded <= declared,
            "invariant 2: Data has the declared length, Loaded lies within it");
    Require(std::all_of(segment.Data.begin() + segment.Loaded, segment.Data.end(),
                        [](std::uint8_t b) { return b == 0; }),
            "invariant 2: Data is zero from Loaded on");
    Require(segment.Loaded == declared || i + 1 == segments.size(),
            "invariant 4: only the last block is short");
    Require(i == 0 || segment.Offset > segments[i - 1].Offset,
            "invariant 5: Offset grows from block to block");
    // The 4 covers the block's two address words, which come before its data.
    Require(segment.Offset >= 0 && segment.Offset + 4 + segment.Loaded <= file.FileLength,
            "invariant 5: Offset + 4 + Loaded lies within FileLength");
    if (Meets(segment, kInitVector, kVectorsEnd)) {
      ++init_blocks;
    }
    // The run window runs from $02E0 up to the byte before the init vector.
    run_block = run_block || Meets(segment, kRunVector, kInitVector - 1);
  }
  Require(!file.StartsWithHeader || file.HeaderCount >= 1,
          "invariant 6: HeaderCount is at least 1 when StartsWithHeader");
  Require(file.Inits.size() == init_blocks,
          "invariant 7: one init address per block meeting $02E2-$02E3");
  Require(file.Run.has_value() == run_block,
          "invariant 7: Run present exactly when a block meets $02E0-$02E1");
}

// The vectors again, straight from the blocks' bytes.
void CheckVectors(const XexFile& file) {
  // Keeps the four vector bytes across blocks, like memory, so a later block writing only $02E0
  // still pairs with the $02E1 an earlier block left.
  std::array<std::int32_t, 4> vectors{};
  std::optional<std::int32_t> run;
  std::vector<std::int32_t> inits;
  for (const XexSegment& segment : file.Segments) {
    bool run_written = false;
    bool init_written = false;
    // Walks only the addresses where this block overlaps $02E0-$02E3. Data is indexed from Start
    // and stays within bounds by invariant 2.
    for (std::int32_t address = std::max(segment.Start, kRunVector);
         address <= std::min(segment.End, kVectorsEnd); ++address) {
      vectors[static_cast<std::size_t>(address - kRunVector)] =
          segment.Data[static_cast<std::size_t>(address - segment.Start)];
      (address < kInitVector ? run_written : init_written) = true;
    }
    if (run_written) {
      // Little-endian word with the low byte at $02E0 and the high byte at $02E1; for example,
      // bytes 00 and 20 give 0x2000.
      run = vectors[0] + 256 * vectors[1];
    }
    if (init_written) {
      inits.push_back(vectors[2] + 256 * vectors[3]);
    }
  }
  Require(file.Run == run, "Run is the last word the blocks leave in $02E0-$02E1");
  Require(file.Inits == inits, "Inits holds $02E2-$02E3 after each block that writes there");
}

void CheckQueries(const XexFile& file) {
  Require(
      file.IsValid() == (file.StartsWithHeader && file.Problems.empty() && !file.Segments.empty()),
      "IsValid: a leading marker, no problem and a block");
  // Summed in 64 bits, since many large blocks can exceed the 32-bit range. DataBytes is compared
  // only when the sum fits.
  std::int64_t declared = 0;
  std::optional<std::int32_t> lowest;
  std::optional<std::int32_t> highest;
  for (const XexSegment& segment : file.Segments) {
    declared += DeclaredLength(segment.Start, segment.End);
    // value_or supplies the block's own value the first time, so the first block sets both bounds;
    // with no blocks both stay absent.
    lowest = std::min(lowest.value_or(segment.Start), segment.Start);
    highest = std::max(highest.value_or(segment.End), segment.End);
  }
  if (declared <= std::numeric_limits<std::int32_t>::max()) {
    Require(file.DataBytes() == declared, "DataBytes sums the declared lengths");
  }
  Require(file.LowestAddress() == lowest, "LowestAddress is the smallest Start, or absent");
  Require(file.HighestAddress() == highest, "HighestAddress is the largest End, or absent");
}

}  // namespace

void CheckModel(std::span<const std::uint8_t> bytes, const std::vector<XexEvent>& events,
                const XexFile& file) {
  CheckBlocksAgainstEvents(bytes, events, file);
  CheckInvariants(file);
  CheckVectors(file);
  CheckQueries(file);
}

}  // namespace quorvin::fuzz
