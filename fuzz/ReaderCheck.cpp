/*
 * Checks XexReader on one input in four ways: TryReadWord at every position, the event stream item
 * by item against the raw bytes, repeated and interleaved enumerations, and Close partway.
 * CheckReader collects the events once and checks them against the bytes. It then replays the same
 * sequence and a freshly read one in step, and closes a fourth enumeration after a number of
 * events drawn from the input size. It returns the events for the model and problem checks.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Checks.h"
#include "Quorvin.Core/XexEvent.h"
#include "Quorvin.Core/XexReader.h"
#include "Require.h"

namespace quorvin::fuzz {

namespace {

using Kind = XexEventKind;

constexpr std::int32_t kMarker = 0xFFFF;

// Compares every field the checks rely on, including Data and IsEndAddress.
bool SameEvent(const XexEvent& a, const XexEvent& b) {
  return a.Kind == b.Kind && a.Offset == b.Offset && a.Start == b.Start && a.End == b.End &&
         a.Data == b.Data && a.Loaded == b.Loaded && a.IsEndAddress == b.IsEndAddress;
}

bool CarriesNoData(const XexEvent& event) { return event.Data.empty() && event.Loaded == 0; }

// Calls Advance twice, so an ended enumeration must stay ended rather than restart.
void RequireEnded(XexReader::Enumeration& events, const char* check) {
  Require(!events.Advance(), check);
  Require(!events.Advance(), check);
}

std::vector<XexEvent> Collect(XexReader::Enumeration enumeration, std::size_t length) {
  std::vector<XexEvent> events;
  while (enumeration.Advance()) {
    const XexEvent& event = enumeration.Current();
    // A capacity of 0 shows that a non-block event never allocated a data buffer.
    Require(event.Kind == Kind::Segment || event.Data.capacity() == 0,
            "only a block event allocates data");
    events.push_back(event);
    // Every event but the one owed after a cut end address uses up a byte.
    Require(events.size() <= length + 1, "the reader comes to an end");
  }
  RequireEnded(enumeration, "an ended enumeration keeps answering false");
  return events;
}

void CheckTryReadWord(std::span<const std::uint8_t> bytes) {
  const auto length = static_cast<std::int64_t>(bytes.size());
  // from runs up to length itself, so the empty tail is tested too.
  for (std::int64_t from = 0; from <= length; ++from) {
    std::int64_t read_pos = from;
    // Starts at -1 so a failed read must actively store 0.
    std::int32_t word = -1;
    bool one_byte_left = false;
    const bool read = XexReader::TryReadWord(bytes, read_pos, word, one_byte_left);
    // For example, with 5 bytes and from 4, one byte is left: the read fails, read_pos becomes 5
    // and word becomes 0.
    Require(one_byte_left == (length - from == 1), "TryReadWord tells when one byte is left");
    if (length - from >= 2) {
      Require(read && read_pos == from + 2 && word == WordAt(bytes, static_cast<std::size_t>(from)),
              "TryReadWord reads the little-endian word and moves by two");
    } else {
      Require(!read && read_pos == length && word == 0,
              "TryReadWord without a word moves to the end and gives 0");
    }
  }
}

// Each event must describe exactly the item at its position, and the items
// must cover the bytes up to where the walk stops.
void CheckAgainstBytes(std::span<const std::uint8_t> bytes, const std::vector<XexEvent>& events) {
  const auto length = static_cast<std::int64_t>(bytes.size());
  // pos is where the next item must begin; each case moves it past the bytes its event consumed.
  std::int64_t pos = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const XexEvent& event = events[i];
    const bool last = i + 1 == events.size();
    const std::int64_t left = length - pos;
    const auto at = static_cast<std::size_t>(pos);
    Require(event.Offset == pos, "an event stands where the previous item ended");
    Require(event.Kind == Kind::IncompleteAddress || !event.IsEndAddress,
            "IsEndAddress is set only on an incomplete address");
    switch (event.Kind) {
      case Kind::Header:
        Require(left >= 2 && WordAt(bytes, at) == kMarker, "a marker event stands on FF FF");
        Require(event.Start == kMarker && event.End == kMarker && CarriesNoData(event),
                "a marker event carries 65535 twice and no data");
        pos += 2;
        break;
      case Kind::Segment: {
        Require(left >= 4, "a block event has both address words");
        Require(event.Start == WordAt(bytes, at) && event.End == WordAt(bytes, at + 2),
                "a block event carries the address words of the file");
        Require(event.Start != kMarker && event.Start <= event.End,
                "a block starts below $FFFF and ends at or above its start");
        const std::int32_t declared = DeclaredLength(event.Start, event.End);
        Require(event.Data.size() == static_cast<std::size_t>(declared),
                "a block event's data has the declared length");
        // Loaded is cut to the bytes left after the address words. For example, declared 16 with
        // 10 bytes left gives Loaded 6, and such a short block must be the last event.
        Require(event.Loaded == std::min<std::int64_t>(declared, left - 4),
                "a block event takes as many bytes as the file holds");
        const auto loaded = static_cast<std::size_t>(event.Loaded);
        // Reading up to at + 4 + Loaded stays within bytes because the check above keeps Loaded at
        // most left - 4.
        Require(std::equal(event.Data.begin(), event.Data.begin() + event.Loaded,
                           bytes.begin() + static_cast<std::ptrdiff_t>(at + 4)),
                "a block event's data are the file's bytes");
        Require(std::all_of(event.Data.begin() + static_cast<std::ptrdiff_t>(loaded),
                            event.Data.end(), [](std::uint8_t b) { return b == 0; }),
                "a block event's data are zero beyond Loaded");
        Require(event.Loaded == declared || last, "a short block is the last event");
        pos += 4 + event.Loaded;
        break;
      }
      case Kind::InvalidRange:
        Require(left >= 4 && event.Start == WordAt(bytes, at) &&
                    event.End == WordAt(bytes, at + 2) && event.Start != kMarker &&
                    event.End < event.Start && CarriesNoData(event),
                "an invalid range carries the file's words, the end below the start");
        Require(last, "an invalid range ends the events");
        // The walk ends at a defect, so the rest of the input counts as covered.
        pos = length;
        break;
      case Kind::IncompleteAddress:
        if (!event.IsEndAddress) {
          // A start address with only one byte, so neither address can be read.
          Require(left == 1, "a cut start address is the last byte");
          Require(event.Start == 0 && event.End == 0 && CarriesNoData(event),
                  "a cut start address carries no addresses");
          Require(last, "a cut start address ends the events");
          pos = length;
          break;
        }
        // Three bytes: the full start word and one byte of the end word.
        Require(left == 3 && event.Start == WordAt(bytes, at) && event.Start != kMarker &&
                    event.End == 0 && CarriesNoData(event),
                "a cut end address leaves three bytes and carries the start address");
        Require(i + 2 == events.size(), "a cut end address is followed by one last event");
        {
          // Index i + 1 exists because the previous check required exactly one more event.
          const XexEvent& owed = events[i + 1];
          Require(owed.Kind == Kind::MissingEndAddress && owed.Offset == event.Offset &&
                      owed.Start == event.Start && owed.End == 0 && CarriesNoData(owed) &&
                      !owed.IsEndAddress,
                  "a cut end address is followed by a missing end address for the same item");
        }
        // Both remaining events are checked here, so the walk returns without the final position
        // check.
        return;
      case Kind::MissingEndAddress:
        Require(left == 2 && event.Start == WordAt(bytes, at) && event.Start != kMarker &&
                    event.End == 0 && CarriesNoData(event),
                "a missing end address follows a start address that ends the file");
        Require(last, "a missing end address ends the events");
        pos = length;
        break;
      // Any other value of the kind enumeration fails.
      default:
        Require(false, "an event is of one of the five kinds");
    }
  }
  // Reached only when no cut end address returned early.
  Require(pos == length, "the reader stops only at the end of the bytes or at a defect");
}

}  // namespace

std::vector<XexEvent> CheckReader(std::span<const std::uint8_t> bytes) {
  CheckTryReadWord(bytes);

  const XexReader::Sequence sequence = XexReader::Read(bytes);
  // Collect uses the input length to bound the event count.
  std::vector<XexEvent> events = Collect(sequence.Enumerate(), bytes.size());
  CheckAgainstBytes(bytes, events);

  // Two more, run side by side after the first has ended, each from position 0.
  XexReader::Enumeration second = sequence.Enumerate();
  // A fresh Read of the same bytes, advanced in step with the second enumeration of the first
  // sequence.
  XexReader::Enumeration third = XexReader::Read(bytes).Enumerate();
  for (const XexEvent& expected : events) {
    Require(second.Advance() && SameEvent(second.Current(), expected),
            "a second enumeration yields the same events");
    Require(third.Advance() && SameEvent(third.Current(), expected),
            "an enumeration begun while another runs yields the same events");
  }
  RequireEnded(second, "a second enumeration ends where the first did");
  RequireEnded(third, "a third enumeration ends where the first did");

  // The stopping point only needs to vary from input to input.
  const std::size_t stop = bytes.size() % (events.size() + 1);
  XexReader::Enumeration closed = sequence.Enumerate();
  for (std::size_t i = 0; i < stop; ++i) {
    Require(closed.Advance(), "an enumeration yields its events until closed");
  }
  // Closing partway, even at stop 0 before any Advance, must end the enumeration.
  closed.Close();
  RequireEnded(closed, "a closed enumeration answers false");
  return events;
}

}  // namespace quorvin::fuzz
