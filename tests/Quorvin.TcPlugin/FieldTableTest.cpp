/*
 * Checks ContentGetSupportedField against the table of eleven fields: the type it returns, the
 * name it writes in the ANSI code page, and the empty units. Each row of kFieldRows becomes one
 * parameterized case, named by its label. Other tests cover numbers outside the table, which must
 * return zero and write nothing. They also cover buffer sizes of one, zero or less, and null
 * buffers, where the type must still come back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "HostAnswer.h"
#include "TestPlugin.h"

namespace quorvin {
namespace {

struct FieldRow {
  const char* label;
  std::int32_t number;
  const char16_t* name;
  // Compared with the call's return value; these match the result codes Expected builds for field
  // 0, the other number fields and ANSI text.
  std::int32_t type;
};

const FieldRow kFieldRows[] = {
    {"Valid", 0, u"Platn\u00FD", 6},
    {"Blocks", 1, u"Bloky", 1},
    {"Markers", 2, u"Hlavi\u010Dky", 1},
    {"DataBytes", 3, u"Bajty d\u00E1t", 1},
    {"Run", 4, u"RUNAD", 8},
    {"Inits", 5, u"INITAD", 8},
    {"InitCount", 6, u"Po\u010Det INIT", 1},
    {"Lowest", 7, u"Najni\u017E\u0161ia adresa", 8},
    {"Highest", 8, u"Najvy\u0161\u0161ia adresa", 8},
    {"Range", 9, u"Rozsah pam\u00E4te", 8},
    {"Problems", 10, u"Probl\u00E9my", 8},
};

// Name and units buffers of `size` bytes plus an untouched tail.
struct FieldCall {
  std::int32_t result;
  std::vector<std::uint8_t> name;
  std::vector<std::uint8_t> units;
};

FieldCall AskField(std::int32_t number, std::int32_t size) {
  // Both buffers are 80 bytes whatever `size` says, so a size up to 79 leaves an untouched tail to
  // check.
  FieldCall call{0, std::vector<std::uint8_t>(80, kUntouched),
                 std::vector<std::uint8_t>(80, kUntouched)};
  call.result = Plugin().ContentGetSupportedField(number, reinterpret_cast<char*>(call.name.data()),
                                                  reinterpret_cast<char*>(call.units.data()), size);
  return call;
}

// `text` and its zero at the front, the rest untouched.
std::vector<std::uint8_t> Holding(const std::string& text) {
  std::vector<std::uint8_t> buffer(80, kUntouched);
  for (std::size_t i = 0; i < text.size(); ++i) buffer[i] = static_cast<std::uint8_t>(text[i]);
  // `text` must be shorter than 80 bytes, or this zero lands past the end of the buffer.
  buffer[text.size()] = 0;
  return buffer;
}

const std::vector<std::uint8_t> kUntouchedBuffer(80, kUntouched);

class FieldTable : public testing::TestWithParam<FieldRow> {};

TEST_P(FieldTable, GivesNameInAnsiCodePageTypeAndEmptyUnits) {
  const FieldCall call = AskField(GetParam().number, 64);
  EXPECT_EQ(call.result, GetParam().type);
  EXPECT_EQ(call.name, Holding(ToAnsi(GetParam().name)));
  EXPECT_EQ(call.units, Holding(""));
}

TEST_P(FieldTable, NameThatDoesNotFitBecomesEmpty) {
  const std::string name = ToAnsi(GetParam().name);
  // A size equal to the name's length leaves no room for its zero, so the name must come back
  // empty while the type is still returned.
  const auto exact = static_cast<std::int32_t>(name.size());
  const FieldCall cut = AskField(GetParam().number, exact);
  EXPECT_EQ(cut.result, GetParam().type);
  EXPECT_EQ(cut.name[0], 0);
  // Bytes from name.size() on must stay untouched; those between the leading zero and that point
  // are not checked.
  for (std::size_t i = name.size(); i < cut.name.size(); ++i) {
    EXPECT_EQ(cut.name[i], kUntouched) << "byte " << i;
  }
  EXPECT_EQ(cut.units, Holding(""));

  // One byte more is enough for the whole name and its zero.
  const FieldCall fits = AskField(GetParam().number, exact + 1);
  EXPECT_EQ(fits.name, Holding(name));
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldTable, testing::ValuesIn(kFieldRows),
                         [](const auto& row) { return std::string(row.param.label); });

TEST(FieldTableEnd, NumbersOutsideTheTableGiveZeroAndWriteNothing) {
  // 11 is the first number past the table; the int32 extremes are checked as well.
  for (const std::int32_t number : {-1, 11, 12, 1000, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max()}) {
    const FieldCall call = AskField(number, 64);
    EXPECT_EQ(call.result, 0) << number;
    EXPECT_EQ(call.name, kUntouchedBuffer) << number;
    EXPECT_EQ(call.units, kUntouchedBuffer) << number;
  }
}

TEST(FieldTableBuffers, SizeOneLeavesOnlyTheZero) {
  const FieldCall call = AskField(1, 1);
  EXPECT_EQ(call.result, 1);
  EXPECT_EQ(call.name, Holding(""));
  EXPECT_EQ(call.units, Holding(""));
}

TEST(FieldTableBuffers, SizeZeroOrNegativeWritesNothing) {
  for (const std::int32_t size : {0, -1, -64, std::numeric_limits<std::int32_t>::min()}) {
    // Field 4 must still return its type 8, though neither buffer may be touched.
    const FieldCall call = AskField(4, size);
    EXPECT_EQ(call.result, 8) << size;
    EXPECT_EQ(call.name, kUntouchedBuffer) << size;
    EXPECT_EQ(call.units, kUntouchedBuffer) << size;
  }
}

TEST(FieldTableBuffers, NullBuffersAreSkippedAndTheTypeStillComes) {
  std::vector<std::uint8_t> units(80, kUntouched);
  // A null name buffer is skipped while the units still get their empty string; the next call does
  // the reverse.
  EXPECT_EQ(
      Plugin().ContentGetSupportedField(4, nullptr, reinterpret_cast<char*>(units.data()), 64), 8);
  EXPECT_EQ(units, Holding(""));

  std::vector<std::uint8_t> name(80, kUntouched);
  EXPECT_EQ(Plugin().ContentGetSupportedField(1, reinterpret_cast<char*>(name.data()), nullptr, 64),
            1);
  EXPECT_EQ(name, Holding("Bloky"));

  EXPECT_EQ(Plugin().ContentGetSupportedField(0, nullptr, nullptr, 64), 6);
}

}  // namespace
}  // namespace quorvin
