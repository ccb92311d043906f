/*
 * Checks how the plugin fills the host's detect-string buffer. A size that allows it gets the
 * whole string with its zero. A size too small gets an empty string, and a size below one or a
 * null pointer gets nothing at all. Each buffer is 300 bytes of kUntouched, so any byte written
 * past the given size shows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "HostAnswer.h"
#include "TestPlugin.h"

namespace quorvin {
namespace {

constexpr char kDetectString[] =
    "EXT=\"XEX\" | ((EXT=\"COM\" | EXT=\"EXE\" | EXT=\"OBJ\" | EXT=\"BIN\" | EXT=\"CAR\" | "
    "EXT=\"OVL\") & [0]=255 & [1]=255)";
// 105 characters plus the zero, so 106 is the smallest size that holds the whole string.
static_assert(sizeof(kDetectString) == 106);

std::vector<std::uint8_t> Detect(std::int32_t size) {
  std::vector<std::uint8_t> buffer(300, kUntouched);
  Plugin().ContentGetDetectString(reinterpret_cast<char*>(buffer.data()), size);
  return buffer;
}

std::vector<std::uint8_t> Holding(const char* text) {
  std::vector<std::uint8_t> buffer(300, kUntouched);
  std::memcpy(buffer.data(), text, std::strlen(text) + 1);
  return buffer;
}

TEST(DetectString, WholeTextWithItsZeroFromSize106On) {
  EXPECT_EQ(Detect(106), Holding(kDetectString));
  EXPECT_EQ(Detect(260), Holding(kDetectString));
}

TEST(DetectString, TooSmallBufferGetsEmptyString) {
  for (const std::int32_t size : {105, 2}) {
    const std::vector<std::uint8_t> buffer = Detect(size);
    // With 105 or 2 bytes only the first byte must be zero, and every byte from `size` on must
    // stay untouched.
    EXPECT_EQ(buffer[0], 0) << size;
    for (std::size_t i = static_cast<std::size_t>(size); i < buffer.size(); ++i) {
      ASSERT_EQ(buffer[i], kUntouched) << "size " << size << ", byte " << i;
    }
  }
  EXPECT_EQ(Detect(1), Holding(""));
}

TEST(DetectString, NoRoomOrNoBufferWritesNothing) {
  const std::vector<std::uint8_t> untouched(300, kUntouched);
  EXPECT_EQ(Detect(0), untouched);
  EXPECT_EQ(Detect(-1), untouched);
  // Passes as long as the call returns without writing through the null pointer.
  Plugin().ContentGetDetectString(nullptr, 106);
}

}  // namespace
}  // namespace quorvin
