/*
 * Reads each problem message of an XexFile back into a shape and its numbers, checks the order the
 * messages keep, and compares them with the messages the reader's events call for. Parsing relies
 * on fixed text pieces with decimal numbers between neighbours, so any change to a message's
 * wording must also be made in kShapes.
 */
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Checks.h"
#include "Quorvin.Core/XexEvent.h"
#include "Quorvin.Core/XexFile.h"
#include "Require.h"

namespace quorvin::fuzz {

namespace {

enum class Shape {
  MissingMarker,
  ShortenedBlock,
  InvalidRange,
  IncompleteAddress,
  TrailingAddress
};

// A message read back: which shape it has and the numbers between its pieces.
struct Message {
  Shape shape;
  std::vector<std::int64_t> numbers;
  bool operator==(const Message&) const = default;
};

// The fixed pieces of a message; a decimal number stands between neighbours.
struct ShapeText {
  Shape shape;
  // Number of pieces in use; a message holds count - 1 numbers.
  std::size_t count;
  std::u16string_view pieces[4];
};

// ShortenedBlock has four pieces and so three numbers. An empty last piece, as in InvalidRange,
// makes the message end with a number.
constexpr ShapeText kShapes[] = {
    {Shape::MissingMarker, 1, {u"Chýba hlavička $FFFF"}},
    {Shape::ShortenedBlock, 4, {u"Blok ", u" je skrátený: ", u" z ", u" bajtov"}},
    {Shape::InvalidRange, 4, {u"Neplatné adresy ", u"-", u" na pozícii ", u""}},
    {Shape::IncompleteAddress, 2, {u"Neúplná adresa na pozícii ", u""}},
    {Shape::TrailingAddress, 2, {u"Nadbytočné adresy na konci súboru (pozícia ", u")"}},
};

// The accents must be precomposed: a combining mark here would let a
// decomposed message pass.
constexpr bool AllPrecomposed() {
  for (const ShapeText& shape : kShapes) {
    for (std::size_t p = 0; p < shape.count; ++p) {
      const std::u16string_view& piece = shape.pieces[p];
      for (std::size_t u = 0; u < piece.size(); ++u) {
        // U+0300 to U+036F is the combining diacritical marks block.
        if (piece[u] >= 0x0300 && piece[u] <= 0x036F) return false;
      }
    }
  }
  return true;
}
static_assert(AllPrecomposed());
// Pins two accented letters of the first message to their precomposed code points.
static_assert(kShapes[0].pieces[0][2] == u'\u00FD' && kShapes[0].pieces[0][11] == u'\u010D');

// Plain decimal: digits only, no sign, no grouping, no leading zero.
std::optional<std::int64_t> TakeDecimal(std::u16string_view& text) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= u'0' && text[digits] <= u'9') {
    ++digits;
  }
  // At most eighteen digits keeps value * 10 + digit below the int64 limit. "0" passes but "05"
  // does not.
  if (digits == 0 || digits > 18 || (digits > 1 && text[0] == u'0')) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    value = value * 10 + (text[i] - u'0');
  }
  // The view advances only on success.
  text.remove_prefix(digits);
  return value;
}

std::optional<Message> Match(std::u16string_view text, const ShapeText& shape) {
  Message message{shape.shape, {}};
  for (std::size_t k = 0; k < shape.count; ++k) {
    if (!text.starts_with(shape.pieces[k])) {
      return std::nullopt;
    }
    text.remove_prefix(shape.pieces[k].size());
    // No number follows the last piece.
    if (k + 1 == shape.count) {
      break;
    }
    const std::optional<std::int64_t> number = TakeDecimal(text);
    if (!number) {
      return std::nullopt;
    }
    message.numbers.push_back(*number);
  }
  // Rejects any text left after the last piece, such as a trailing space.
  if (!text.empty()) {
    return std::nullopt;
  }
  return message;
}

Message Classify(std::u16string_view text) {
  std::optional<Message> found;
  for (const ShapeText& shape : kShapes) {
    if (std::optional<Message> message = Match(text, shape)) {
      // Every shape is tried against the whole text, and shapes must not overlap.
      Require(!found, "a message has only one shape");
      found = std::move(message);
    }
  }
  Require(found.has_value(), "every message has one of the five shapes");
  return *found;
}

std::vector<Message> ExpectedMessages(std::span<const std::uint8_t> bytes,
                                      const std::vector<XexEvent>& events, const XexFile& file) {
  std::vector<Message> expected;
  // An empty input has no marker yet produces no message.
  if (!file.StartsWithHeader && !bytes.empty()) {
    expected.push_back({Shape::MissingMarker, {}});
  }
  std::int64_t blocks = 0;
  for (const XexEvent& event : events) {
    switch (event.Kind) {
      case XexEventKind::Header:
        break;
      case XexEventKind::Segment: {
        // A 1-based count of block events only; for example, the third block loading 2 of 10
        // declared bytes expects {3, 2, 10}.
        ++blocks;
        const std::int32_t declared = DeclaredLength(event.Start, event.End);
        if (event.Loaded < declared) {
          expected.push_back({Shape::ShortenedBlock, {blocks, event.Loaded, declared}});
        }
        break;
      }
      case XexEventKind::InvalidRange:
        expected.push_back({Shape::InvalidRange, {event.Start, event.End, event.Offset}});
        break;
      case XexEventKind::IncompleteAddress:
        expected.push_back({Shape::IncompleteAddress, {event.Offset}});
        break;
      case XexEventKind::MissingEndAddress:
        expected.push_back({Shape::TrailingAddress, {event.Offset}});
        break;
    }
  }
  return expected;
}

// The order that holds whatever the events were: the missing marker first, then
// one defect, or an incomplete address and the trailing address at its position.
void CheckOrder(const std::vector<Message>& messages) {
  // The longest list is a missing marker plus an incomplete address and its trailing address.
  Require(messages.size() <= 3, "at most three messages");
  std::size_t next = 0;
  if (next < messages.size() && messages[next].shape == Shape::MissingMarker) {
    ++next;
  }
  const std::size_t defects = messages.size() - next;
  for (std::size_t i = next; i < messages.size(); ++i) {
    Require(messages[i].shape != Shape::MissingMarker, "the missing marker comes first");
  }
  // Both carry the same position, since the trailing-address event takes the offset of the
  // incomplete one.
  if (defects == 2) {
    Require(messages[next].shape == Shape::IncompleteAddress &&
                messages[next + 1].shape == Shape::TrailingAddress &&
                messages[next].numbers == messages[next + 1].numbers,
            "two defects are an incomplete address, then the trailing address there");
  }
  Require(defects <= 2, "at most two defect messages");
}

}  // namespace

void CheckProblems(std::span<const std::uint8_t> bytes, const std::vector<XexEvent>& events,
                   const XexFile& file) {
  std::vector<Message> messages;
  for (const std::u16string& text : file.Problems) {
    messages.push_back(Classify(text));
  }
  CheckOrder(messages);
  // Compared in order: the parsed messages must equal, one for one, the list built from the
  // events.
  Require(messages == ExpectedMessages(bytes, events, file),
          "the messages are those of the events, in file order, the missing marker first");
}

}  // namespace quorvin::fuzz
