/*
 * Covers pixel read-back into an image the caller owns: the image takes the rectangle's size but
 * keeps its own pixel format.
 */
#include "platform/render/render_target.h"

#include <gtest/gtest.h>

#include "platform/runtime/log.h"

namespace plat {
namespace {

TEST(RenderTargetTest, ReadPixelsIntoTakesTheRectangleInTheImagesFormat) {
  RenderTarget target(4, 3);
  target.Clear({1, 2, 3, 4});
  target.Fill({1, 1, 2, 1}, {200, 100, 50, 128});
  Image rgb(1, 1, PixelFormat::RGB8);
  Image rgba(2, 1, PixelFormat::RGBA8);
  for (int shot = 0; shot < 2; ++shot) {  // the second time the images already have the size
    ASSERT_TRUE(target.ReadPixelsInto({1, 1, 2, 1}, rgb));
    ASSERT_TRUE(target.ReadPixelsInto({0, 1, 2, 1}, rgba));
    EXPECT_EQ(rgb, Image(2, 1, PixelFormat::RGB8, {200, 100, 50, 200, 100, 50}));
    EXPECT_EQ(rgba, Image(2, 1, PixelFormat::RGBA8, {1, 2, 3, 4, 200, 100, 50, 128}));
  }
  const Image before = rgb;
  LogCapture log;
  // The rectangle needs columns 3 and 4, but a target four wide ends at column 3; the refused call
  // must leave the image's size and bytes alone.
  EXPECT_FALSE(target.ReadPixelsInto({3, 0, 2, 1}, rgb));
  EXPECT_TRUE(log.Contains("RenderTarget: read-back rectangle (3, 0, 2, 1) is not inside the 4x3 target"));
  EXPECT_EQ(rgb, before);
}

}  // namespace
}  // namespace plat
