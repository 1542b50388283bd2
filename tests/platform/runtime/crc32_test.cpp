/*
 * Compares the checksum with known values for short texts and shows that it depends on the input's
 * length even when the bytes are all zero.
 */
#include "platform/runtime/crc32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plat {
namespace {

// The span only borrows the string's bytes, so the string must outlive it.
std::span<const std::uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Crc32Test, TheCheckValuesOfTheStandardCrc) {
  struct Case {
    std::string text;
    std::uint32_t crc;
  };
  for (const Case& c : {Case{"", 0x00000000u}, Case{"a", 0xE8B7BE43u}, Case{"123456789", 0xCBF43926u},
                        Case{"The quick brown fox jumps over the lazy dog", 0x414FA339u}})
    EXPECT_EQ(Crc32::Of(BytesOf(c.text)), c.crc) << c.text;
  const std::vector<std::uint8_t> zeros(1 << 20, 0);
  EXPECT_EQ(Crc32::Of(zeros), Crc32::Of(zeros));
  EXPECT_NE(Crc32::Of(zeros), Crc32::Of(std::span(zeros).first(zeros.size() - 1)));
}

}  // namespace
}  // namespace plat
