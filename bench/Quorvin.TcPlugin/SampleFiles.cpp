/*
 * Builds the two sample load files along with the text of each of their eleven fields. A null
 * entry marks a field that has no text.
 */
#include "SampleFiles.h"

#include <cstdint>
#include <vector>

#include "TestFiles.h"

namespace quorvin {

SampleFile TypicalProgram() {
  SampleFile file{HexBytes("FF FF 00 20 FF 5F"),
                  {u"1", u"2", u"1", u"16386", u"$2000", nullptr, u"0", u"$02E0", u"$5FFF",
                   u"$02E0-$5FFF", nullptr}};
  // The header FF FF, 00 20, FF 5F declares the range $2000-$5FFF. That range is 16,384 bytes,
  // which is exactly these 0x4000 bytes.
  file.Bytes.insert(file.Bytes.end(), 0x4000, 0xEA);
  // This second block covers $02E0-$02E1 and holds 00 20, which gives the run address $2000 shown
  // in field 4.
  const std::vector<std::uint8_t> run = HexBytes("E0 02 E1 02 00 20");
  file.Bytes.insert(file.Bytes.end(), run.begin(), run.end());
  return file;
}

SampleFile TinyProgram() {
  return SampleFile{HexBytes("FF FF E2 02 E3 02 00 30 E2 02 E3 02 00 30 E0 02 E1 02 00 20"),
                    {u"1", u"3", u"1", u"6", u"$2000", u"$3000,$3000", u"2", u"$02E0", u"$02E3",
                     u"$02E0-$02E3", nullptr}};
}

}  // namespace quorvin
