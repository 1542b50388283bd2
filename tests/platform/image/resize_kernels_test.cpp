#include "platform/image/resize_kernels.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/image/image_resize.h"
#include "tests/platform/image/test_images.h"

namespace plat {
namespace {

using resize::ResizePath;

// Every vector path gives the plain path's bytes: odd widths (kernel tails of 1 to 7 pixels),
// 1-pixel images, upscales, downscales and both at once, in both pixel formats.
TEST(ResizeKernelsTest, VectorPathsGiveThePlainPathsBytes) {
  struct Case {
    int width, height, toWidth, toHeight;
  };
  const Case cases[] = {
      {1, 1, 1, 1},       {1, 1, 9, 5},      {1, 7, 3, 2},        {7, 1, 1, 1},
      {2, 2, 1, 1},       {3, 5, 17, 11},    {17, 3, 5, 3},       {9, 9, 8, 8},
      {33, 21, 31, 23},   {64, 48, 63, 47},  {101, 77, 203, 151}, {203, 157, 97, 61},
      {1280, 720, 680, 430}, {640, 360, 1279, 721}, {15, 400, 400, 15},
  };
  for (const PixelFormat format : {PixelFormat::RGBA8, PixelFormat::RGB8}) {
    for (const Case& c : cases) {
      const Image source = imagetest::Noise(c.width, c.height, format, static_cast<unsigned>(c.width * 31 + c.height));
      const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + " -> " +
                               std::to_string(c.toWidth) + "x" + std::to_string(c.toHeight) +
                               (format == PixelFormat::RGB8 ? " RGB" : " RGBA");
      const Image plain = ImageResize::Bilinear(source, c.toWidth, c.toHeight, 1, ResizePath::Plain);
      ASSERT_EQ(plain.Width(), c.toWidth) << name;
      for (const ResizePath path : {ResizePath::Sse2, ResizePath::Avx2, ResizePath::Best}) {
        EXPECT_EQ(ImageResize::Bilinear(source, c.toWidth, c.toHeight, 1, path), plain)
            << name << " path " << static_cast<int>(path);
      }
    }
  }
}

// Extreme neighbours (0 beside 255) at every weight: the fixed-point sums must neither wrap
// nor saturate on any path.
TEST(ResizeKernelsTest, ExtremeNeighboursAtEveryWeight) {
  Image source(2, 2, PixelFormat::RGBA8);
  source.SetPixel(0, 0, {0, 255, 0, 255});
  source.SetPixel(1, 0, {255, 0, 255, 0});
  source.SetPixel(0, 1, {255, 255, 0, 0});
  source.SetPixel(1, 1, {0, 0, 255, 255});
  for (int size : {3, 257, 513}) {
    const Image plain = ImageResize::Bilinear(source, size, size, 1, ResizePath::Plain);
    // The corners land on the source's corners.
    EXPECT_EQ(plain.GetPixel(0, 0), (Color32{0, 255, 0, 255})) << size;
    EXPECT_EQ(plain.GetPixel(size - 1, size - 1), (Color32{0, 0, 255, 255})) << size;
    for (const ResizePath path : {ResizePath::Sse2, ResizePath::Avx2}) {
      EXPECT_EQ(ImageResize::Bilinear(source, size, size, 1, path), plain) << size;
    }
  }
}

}  // namespace
}  // namespace plat
