/*
 * Turns the reader's events into an XexFile. Markers are counted, each block becomes a numbered
 * segment whose shortfall is reported, and each defect event becomes a problem text. Vector bytes
 * carry across blocks in one local buffer that ApplyVectors reads after each block is stored. The
 * missing-marker problem is added only after the walk, because only then is it known whether the
 * first event was a marker.
 */
#include <charconv>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "Quorvin.Core/XexEvent.h"
#include "Quorvin.Core/XexFile.h"
#include "Quorvin.Core/XexReader.h"
#include "Quorvin.Core/XexSegment.h"

namespace quorvin {

namespace {

// Inserted at the front of Problems when the input is non-empty and its first event is not a
// marker.
constexpr std::u16string_view kMissingHeader = u"Chýba hlavička $FFFF";

// Plain decimal through std::to_chars: no locale, sign, grouping or padding.
void AppendDecimal(std::u16string& text, std::int64_t value) {
  // Any 64-bit value needs at most 20 characters with its sign, so to_chars cannot run out of room
  // and result.ptr always marks the end of the digits.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  for (const char* digit = digits; digit != result.ptr; ++digit) {
    text.push_back(static_cast<char16_t>(*digit));
  }
}

// Example: block 1 declaring $2000-$2003 with two bytes present gives "Blok 1 je skrátený: 2 z 4
// bajtov".
std::u16string ShortenedBlockMessage(const XexSegment& segment, std::int32_t declared) {
  std::u16string text = u"Blok ";
  AppendDecimal(text, segment.Number);
  text += u" je skrátený: ";
  AppendDecimal(text, segment.Loaded);
  text += u" z ";
  AppendDecimal(text, declared);
  text += u" bajtov";
  return text;
}

// Addresses are printed in decimal, not hex: a start of $2003 and an end of $2000 at position 2
// read "8195-8192 na pozícii 2".
std::u16string InvalidRangeMessage(const XexEvent& event) {
  std::u16string text = u"Neplatné adresy ";
  AppendDecimal(text, event.Start);
  text += u"-";
  AppendDecimal(text, event.End);
  text += u" na pozícii ";
  AppendDecimal(text, event.Offset);
  return text;
}

std::u16string IncompleteAddressMessage(const XexEvent& event) {
  std::u16string text = u"Neúplná adresa na pozícii ";
  AppendDecimal(text, event.Offset);
  return text;
}

// Used for MissingEndAddress, which gets its offset from the start-address word of the item.
std::u16string TrailingAddressMessage(const XexEvent& event) {
  std::u16string text = u"Nadbytočné adresy na konci súboru (pozícia ";
  AppendDecimal(text, event.Offset);
  text += u")";
  return text;
}

// Closes the enumeration on every way out of the analysis, an exception included.
class CloseOnExit {
 public:
  explicit CloseOnExit(XexReader::Enumeration& events) noexcept : events_(events) {}
  CloseOnExit(const CloseOnExit&) = delete;
  CloseOnExit& operator=(const CloseOnExit&) = delete;
  ~CloseOnExit() { events_.Close(); }

 private:
  XexReader::Enumeration& events_;
};

}  // namespace

XexFile XexFile::Parse(std::span<const std::uint8_t> bytes) {
  XexFile file;
  file.FileLength = static_cast<std::int64_t>(bytes.size());

  // Starts at zero, so a block that loads only $02E1 with $20 yields Run $2000 with a low byte of
  // zero.
  VectorBuffer vectors{};
  bool after_header = false;
  // True only during the first loop pass; cleared at the bottom of every pass.
  bool first_event = true;

  // The enumeration views `bytes`, which outlive it because both end with this call.
  XexReader::Enumeration events = XexReader::Read(bytes).Enumerate();
  const CloseOnExit close_on_exit(events);
  while (events.Advance()) {
    // Non-const so the Segment case can move Data out instead of copying it.
    XexEvent& event = events.Current();
    switch (event.Kind) {
      case XexEventKind::Header:
        // Every marker counts, including markers between blocks, while StartsWithHeader looks only
        // at the very first event.
        ++file.HeaderCount;
        if (first_event) {
          file.StartsWithHeader = true;
        }
        after_header = true;
        break;
      case XexEventKind::Segment: {
        // The block takes over the array the reader filled; no second copy.
        file.Segments.push_back(XexSegment{
            .Data = std::move(event.Data),
            .Offset = event.Offset,
            .Number = static_cast<std::int32_t>(file.Segments.size()) + 1,
            .Start = event.Start,
            .End = event.End,
            .Loaded = event.Loaded,
            .AfterHeader = after_header,
        });
        // Reset so that only the block directly after a marker gets AfterHeader.
        after_header = false;
        const XexSegment& segment = file.Segments.back();
        // The reader emits Segment only when Start <= End, so declared lies between 1 and 65536
        // and cannot overflow.
        const std::int32_t declared = segment.End - segment.Start + 1;
        if (segment.Loaded < declared) {
          file.Problems.push_back(ShortenedBlockMessage(segment, declared));
        }
        // Called after the push because the event's Data has been moved into the stored segment,
        // which ApplyVectors reads.
        file.ApplyVectors(segment, vectors);
        break;
      }
      case XexEventKind::InvalidRange:
        file.Problems.push_back(InvalidRangeMessage(event));
        break;
      case XexEventKind::IncompleteAddress:
        file.Problems.push_back(IncompleteAddressMessage(event));
        break;
      case XexEventKind::MissingEndAddress:
        file.Problems.push_back(TrailingAddressMessage(event));
        break;
    }
    first_event = false;
  }

  // An empty input gets no problem text, yet IsValid still answers false because it has no block.
  if (!file.StartsWithHeader && !bytes.empty()) {
    file.Problems.insert(file.Problems.begin(), std::u16string(kMissingHeader));
  }
  return file;
}

}  // namespace quorvin
