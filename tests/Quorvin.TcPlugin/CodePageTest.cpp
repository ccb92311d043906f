/*
 * Checks that text the plugin gives ANSI callers comes out in the system code page: the field
 * names and the problem messages of field 10. One test confirms that a run meant for a chosen code
 * page got it, as named by QUORVIN_EXPECT_ACP. The Windows1250 tests run only under code page 1250
 * and compare exact bytes.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "HostAnswer.h"
#include "TestFiles.h"
#include "TestPlugin.h"

namespace quorvin {
namespace {

// A run under a chosen locale sets this, so a locale that did not take
// fails instead of quietly testing the default code page again.
TEST(CodePage, IsTheOneTheRunExpects) {
  const char* expected = std::getenv("QUORVIN_EXPECT_ACP");
  // An unset or empty variable means an ordinary run, so the test is skipped rather than failed.
  if (expected == nullptr || *expected == '\0') GTEST_SKIP() << "QUORVIN_EXPECT_ACP not set";
  EXPECT_EQ(std::to_string(::GetACP()), expected);
}

std::string FieldName(std::int32_t field) {
  char name[64] = {};
  char units[64] = {};
  // The returned type is ignored; only the name buffer comes back, read up to its first zero.
  Plugin().ContentGetSupportedField(field, name, units, sizeof name);
  return name;
}

std::string AnsiValue(const std::wstring& path, std::int32_t field) {
  char value[256] = {};
  // Goes through the ANSI export with unit 0 and flags 0, and reads the 256-byte buffer as text up
  // to its first zero.
  Plugin().ContentGetValue(AnsiName(path).c_str(), field, 0, value, sizeof value, 0);
  return value;
}

// The Central European code page holds every Slovak letter, so here the exact
// bytes are known.
class Windows1250 : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp skips every Windows1250 test under any other code page.
    if (::GetACP() != 1250) GTEST_SKIP() << "code page is " << ::GetACP();
  }
};

TEST_F(Windows1250, FieldNamesKeepTheirLetters) {
  EXPECT_EQ(FieldName(0), "Platn\xFD");
  EXPECT_EQ(FieldName(2), "Hlavi\xE8ky");
  EXPECT_EQ(FieldName(3), "Bajty d\xE1t");
  EXPECT_EQ(FieldName(6),
            "Po\xE8"
            "et INIT");
  EXPECT_EQ(FieldName(7),
            "Najni\x9E\x9A"
            "ia adresa");
  EXPECT_EQ(FieldName(8),
            "Najvy\x9A\x9A"
            "ia adresa");
  EXPECT_EQ(FieldName(9), "Rozsah pam\xE4te");
  EXPECT_EQ(FieldName(10), "Probl\xE9my");
}

TEST_F(Windows1250, ProblemMessagesKeepTheirLetters) {
  const std::wstring shortened = FreshPath(L"cp-shortened");
  // Each file below is built to raise known problems, and field 10 must give their text in exact
  // code page 1250 bytes.
  WriteBytes(shortened, HexBytes("FF FF 00 20 03 20 01 02"));
  EXPECT_EQ(AnsiValue(shortened, 10), "Blok 1 je skr\xE1ten\xFD: 2 z 4 bajtov");

  const std::wstring cut = FreshPath(L"cp-cut");
  WriteBytes(cut, HexBytes("FF FF 00 20 00 20 AA 00 30 05"));
  // Two problems from one file come back joined by a semicolon and a space.
  EXPECT_EQ(AnsiValue(cut, 10),
            "Ne\xFApln\xE1 adresa na poz\xED"
            "cii 7; Nadbyto\xE8n\xE9 adresy na konci s\xFA"
            "boru "
            "(poz\xED"
            "cia 7)");

  const std::wstring invalid = FreshPath(L"cp-invalid");
  WriteBytes(invalid, HexBytes("FF FF 00 20 00 20 AA 00 A0 00 80"));
  EXPECT_EQ(AnsiValue(invalid, 10),
            "Neplatn\xE9 adresy 40960-32768 na poz\xED"
            "cii 7");
}

}  // namespace
}  // namespace quorvin
