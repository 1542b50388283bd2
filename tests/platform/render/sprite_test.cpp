#include "platform/render/sprite.h"

#include <gtest/gtest.h>

#include "tests/platform/render/render_fixture.h"

namespace {

using namespace rendertest;
using plat::Color32;

TEST(SpriteTest, RowSpansHoldTheCoveredColumnsAndTheLongestOpaqueRun) {
  const Color32 half{10, 20, 30, 128};
  // Rows top first; the sprite below cuts the middle four columns of the sheet.
  const auto sheet = MakeTexture({
      {kRed, kClear, kClear, kClear, kClear, kRed},   // row 3: nothing inside the cut
      {kRed, kClear, half, kRed, kClear, kRed},       // row 2: covered 1..2, opaque 2
      {kClear, kRed, half, kRed, kRed, kClear},       // row 1: covered 0..3, opaque 2..3
      {kClear, half, kRed, half, half, kClear},       // row 0: covered 0..3, opaque 1
  });
  const plat::Sprite sprite(sheet, plat::RectInt{1, 0, 4, 4}, {0, 0}, 1.0f);
  struct Row {
    int begin, end, opaqueBegin, opaqueEnd;
  };
  const Row expected[] = {{0, 4, 1, 2}, {0, 4, 2, 4}, {1, 3, 2, 3}, {0, 0, 0, 0}};
  ASSERT_EQ(sprite.RowSpans().size(), 4u);
  for (int y = 0; y < 4; ++y) {
    const plat::TexelSpan& got = sprite.RowSpans()[static_cast<std::size_t>(y)];
    EXPECT_EQ(got.begin, expected[y].begin) << "row " << y;
    EXPECT_EQ(got.end, expected[y].end) << "row " << y;
    EXPECT_EQ(got.opaqueBegin, expected[y].opaqueBegin) << "row " << y;
    EXPECT_EQ(got.opaqueEnd, expected[y].opaqueEnd) << "row " << y;
  }
}

}  // namespace
