/*
 * Builds the optional display strings of an XexFile model: the run address, the init addresses
 * joined by commas, the lowest and highest addresses, their range, and the problem messages joined
 * by "; ". A field stays absent when its source is absent or empty, and Range is set only when
 * both ends exist.
 */
#include "FieldTexts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Quorvin.Core/XexFile.h"

namespace quorvin::fuzz {

namespace {

std::optional<std::u16string> AddressText(std::optional<std::int32_t> address) {
  if (!address) {
    return std::nullopt;
  }
  return XexFile::FormatAddress(*address);
}

template <typename Item, typename ToText>
std::optional<std::u16string> Joined(const std::vector<Item>& items, std::u16string_view separator,
                                     ToText to_text) {
  if (items.empty()) {
    return std::nullopt;
  }
  std::u16string text;
  for (const Item& item : items) {
    // Comparing addresses with the first element puts the separator before every item but the
    // first, so a, b and c become a, separator, b, separator, c.
    if (&item != &items.front()) {
      text += separator;
    }
    text += to_text(item);
  }
  return text;
}

}  // namespace

FieldTexts BuildFieldTexts(const XexFile& file) {
  FieldTexts texts;
  texts.Run = AddressText(file.Run);
  texts.Inits = Joined(file.Inits, u",", XexFile::FormatAddress);
  texts.Lowest = AddressText(file.LowestAddress());
  texts.Highest = AddressText(file.HighestAddress());
  if (texts.Lowest && texts.Highest) {
    texts.Range = *texts.Lowest + u"-" + *texts.Highest;
  }
  texts.Problems = Joined(file.Problems, u"; ", [](const std::u16string& m) { return m; });
  return texts;
}

}  // namespace quorvin::fuzz
