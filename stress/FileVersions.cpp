/*
 * Turns three tables of rows into the contents the stress test cycles through, one list per
 * stressed file. VersionsOf expands each row into bytes (head, filler, tail) and pairs them with
 * the field values a reader should get for those bytes. StressVersions returns the lists in table
 * order; the rewriter moves each file to the next entry of its list, and back to the first after
 * the last, so row order is the order of rewrites.
 */
#include "FileVersions.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "TestFiles.h"

namespace quorvin {

namespace {

// The bytes are `head`, then `filler` bytes of $55 (block data), then `tail`.
struct VersionRow {
  // Spaced hex pairs, handed to HexBytes.
  const char* head;
  // Count of $55 bytes placed between head and tail; zero adds none.
  std::int32_t filler;
  const char* tail;
  // The eleven values that Prepare turns into expected answers for both exports.
  FieldValues values;
};

// Vectors: none (twice, at one size), run and init, two inits, no block at all.
const VersionRow kVectorRows[] = {
    {"FF FF 00 20 01 20 AA BB",
     0,
     "",
     {u"1", u"1", u"1", u"2", nullptr, nullptr, u"0", u"$2000", u"$2001", u"$2000-$2001", nullptr}},
    {"FF FF 00 30 01 30 AA BB",
     0,
     "",
     {u"1", u"1", u"1", u"2", nullptr, nullptr, u"0", u"$3000", u"$3001", u"$3000-$3001", nullptr}},
    {"FF FF E0 02 E3 02 00 30 00 40 00 20 00 20 CC",
     0,
     "",
     {u"1", u"2", u"1", u"5", u"$3000", u"$4000", u"1", u"$02E0", u"$2000", u"$02E0-$2000",
      nullptr}},
    {"FF FF E2 02 E3 02 00 30 E2 02 E3 02 00 30 E0 02 E1 02 00 20",
     0,
     "",
     {u"1", u"3", u"1", u"6", u"$2000", u"$3000,$3000", u"2", u"$02E0", u"$02E3", u"$02E0-$02E3",
      nullptr}},
    {"FF FF FF FF FF FF",
     0,
     "",
     {u"0", u"0", u"3", u"0", nullptr, nullptr, u"0", nullptr, nullptr, nullptr, nullptr}},
};

// Problems, and a file that is no binary load file (every field empty).
const VersionRow kProblemRows[] = {
    {"FF FF 00 20 03 20 01 02",
     0,
     "",
     {u"0", u"1", u"1", u"4", nullptr, nullptr, u"0", u"$2000", u"$2003", u"$2000-$2003",
      u"Blok 1 je skrátený: 2 z 4 bajtov"}},
    {"FF FF 00 60 04 60 01 02",
     0,
     "",
     {u"0", u"1", u"1", u"5", nullptr, nullptr, u"0", u"$6000", u"$6004", u"$6000-$6004",
      u"Blok 1 je skrátený: 2 z 5 bajtov"}},
    {"FF FF 00 50 00 50 AA 00 30 05",
     0,
     "",
     {u"0", u"1", u"1", u"1", nullptr, nullptr, u"0", u"$5000", u"$5000", u"$5000-$5000",
      u"Neúplná adresa na pozícii 7; Nadbytočné adresy na konci súboru (pozícia 7)"}},
    {"00 00 00 00 00 00 00", 0, "", {}},
};

// Larger files, so that reads take long enough to meet the rewrites.
const VersionRow kLargeRows[] = {
    {"FF FF 00 40 FF 4F",
     4096,
     "",
     {u"1", u"1", u"1", u"4096", nullptr, nullptr, u"0", u"$4000", u"$4FFF", u"$4000-$4FFF",
      nullptr}},
    {"FF FF 00 50 FF 5F",
     4096,
     "",
     {u"1", u"1", u"1", u"4096", nullptr, nullptr, u"0", u"$5000", u"$5FFF", u"$5000-$5FFF",
      nullptr}},
    {"FF FF 00 10 FF EF",
     57344,
     "E0 02 E1 02 00 10",
     {u"1", u"2", u"1", u"57346", u"$1000", nullptr, u"0", u"$02E0", u"$EFFF", u"$02E0-$EFFF",
      nullptr}},
    {"FF FF 00 80 FF 9F",
     8192,
     "FF FF E2 02 E3 02 00 90",
     {u"1", u"2", u"2", u"8194", nullptr, u"$9000", u"1", u"$02E2", u"$9FFF", u"$02E2-$9FFF",
      nullptr}},
    {"FF FF 00 A0 FF AF",
     100,
     "",
     {u"0", u"1", u"1", u"4096", nullptr, nullptr, u"0", u"$A000", u"$AFFF", u"$A000-$AFFF",
      u"Blok 1 je skrátený: 100 z 4096 bajtov"}},
};

// Takes the table by reference so that N is its row count; each row gives one version, in row
// order.
template <std::size_t N>
std::vector<FileVersion> VersionsOf(const VersionRow (&rows)[N]) {
  std::vector<FileVersion> versions;
  for (const VersionRow& row : rows) {
    FileVersion version{HexBytes(row.head), row.values};
    // Example: the first large row has a 6-byte head and filler 4096, so its version holds 4102
    // bytes; the third adds a 6-byte tail to 57344 filler bytes, 57356 in all.
    version.Bytes.insert(version.Bytes.end(), static_cast<std::size_t>(row.filler), 0x55);
    const std::vector<std::uint8_t> tail = HexBytes(row.tail);
    version.Bytes.insert(version.Bytes.end(), tail.begin(), tail.end());
    versions.push_back(std::move(version));
  }
  return versions;
}

}  // namespace

std::vector<std::vector<FileVersion>> StressVersions() {
  // Three lists, so RunStress prepares three files, stress-0 to stress-2, in this order.
  return {VersionsOf(kVectorRows), VersionsOf(kProblemRows), VersionsOf(kLargeRows)};
}

}  // namespace quorvin
