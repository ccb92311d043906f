/*
 * Rebuilds the texts of the string fields from a parsed model and reads them back against the
 * model. Each field is checked for having text exactly when the model has the value, and for
 * reading back to that value. Require stops the process on the first check that fails.
 */
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AddressText.h"
#include "Checks.h"
#include "FieldTexts.h"
#include "Quorvin.Core/XexFile.h"
#include "Require.h"

namespace quorvin::fuzz {

namespace {

// Empty text gives one empty part. "a,,b" split on "," gives three parts, the middle one empty.
std::vector<std::u16string_view> Split(std::u16string_view text, std::u16string_view separator) {
  std::vector<std::u16string_view> parts;
  for (std::size_t at = text.find(separator); at != std::u16string_view::npos;
       at = text.find(separator)) {
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  parts.push_back(text);
  return parts;
}

void CheckAddressField(const std::optional<std::u16string>& text,
                       const std::optional<std::int32_t>& address, const char* check) {
  Require(text.has_value() == address.has_value(), check);
  // Once presence matches, a present text must read back to exactly the address. Lower-case or
  // extra digits would read as absent.
  Require(!text || ReadAddressText(*text) == address, check);
}

}  // namespace

void CheckFieldTexts(const XexFile& file) {
  const FieldTexts texts = BuildFieldTexts(file);

  CheckAddressField(texts.Run, file.Run, "field 4 is the run address text, or empty");
  CheckAddressField(texts.Lowest, file.LowestAddress(),
                    "field 7 is the lowest address text, or empty");
  CheckAddressField(texts.Highest, file.HighestAddress(),
                    "field 8 is the highest address text, or empty");

  Require(texts.Inits.has_value() == !file.Inits.empty(), "field 5 is empty exactly without inits");
  if (texts.Inits) {
    // Each comma-separated part must read back to the init address in the same position.
    const std::vector<std::u16string_view> parts = Split(*texts.Inits, u",");
    Require(parts.size() == file.Inits.size(), "field 5 has one item per init address");
    for (std::size_t i = 0; i < parts.size(); ++i) {
      Require(ReadAddressText(parts[i]) == file.Inits[i],
              "field 5 lists the init address texts in order");
    }
  }

  // The range text exists exactly when both the lowest and the highest texts do.
  Require(texts.Range.has_value() == (texts.Lowest && texts.Highest),
          "field 9 is empty exactly when an address is absent");
  if (texts.Range) {
    const std::vector<std::u16string_view> parts = Split(*texts.Range, u"-");
    Require(parts.size() == 2 && parts[0] == *texts.Lowest && parts[1] == *texts.Highest,
            "field 9 is the lowest text, '-', the highest text");
    // These dereferences have values. The check above already required the parts to equal the
    // lowest and highest texts, and those texts read back as addresses in the earlier checks.
    Require(*ReadAddressText(parts[0]) <= *ReadAddressText(parts[1]),
            "field 9 never runs backwards");
  }

  Require(texts.Problems.has_value() == !file.Problems.empty(),
          "field 10 is empty exactly without problems");
  if (texts.Problems) {
    // A problem text that contained "; " would split into extra parts and fail the count check.
    const std::vector<std::u16string_view> parts = Split(*texts.Problems, u"; ");
    Require(parts.size() == file.Problems.size(), "field 10 splits into the problems");
    for (std::size_t i = 0; i < parts.size(); ++i) {
      Require(parts[i] == file.Problems[i], "field 10 lists the problems in order");
    }
  }
}

}  // namespace quorvin::fuzz
