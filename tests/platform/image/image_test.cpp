/*
 * Pins down how pixels are stored and how colours convert between bytes and floats. Row 0 is the
 * bottom row and comes first in memory, rows are packed without padding, and RGB8 reads back with
 * alpha 255. The remaining tests cover what happens at the limits: positions outside the picture,
 * refused sizes, wrong buffer lengths and rectangles that hang over the edge.
 */
#include "platform/image/image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/log.h"

namespace plat {
namespace {

TEST(ColorTest, ConvertsBetweenBytesAndFloats) {
  struct Case {
    Color in;
    Color32 out;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // In the last row 0.498 * 255 is 126.99 and 0.502 * 255 is 128.01, so the two values land on
  // either side of the middle as 127 and 128.
  const Case cases[] = {
      {{0.0f, 1.0f, 0.5f, 0.2f}, {0, 255, 128, 51}},  // 127.5 and 51.0 round to nearest
      {{-0.5f, 2.0f, nan, 1.0f}, {0, 255, 0, 255}},   // out of range clamps, NaN reads as 0
      {{0.498f, 0.502f, 1.0f / 255, 254.4f / 255}, {127, 128, 1, 254}},
  };
  for (const Case& c : cases) EXPECT_EQ(ToColor32(c.in), c.out);

  for (int v : {0, 1, 51, 128, 254, 255}) {
    const auto b = static_cast<std::uint8_t>(v);
    // Green runs opposite to the other channels, so mixing it up with one of them would show.
    const Color32 original{b, static_cast<std::uint8_t>(255 - v), b, b};
    EXPECT_EQ(ToColor32(ToColor(original)), original) << v;
  }
  // 51 / 255 is 0.2.
  EXPECT_EQ(ToColor(Color32{255, 0, 51, 255}), (Color{1.0f, 0.0f, 0.2f, 1.0f}));
}

TEST(ColorTest, LerpIsUnclamped) {
  const Color a{0, 0, 0, 0};
  const Color b{1, 0.5f, 0, 1};
  EXPECT_EQ(Lerp(a, b, 0.5f), (Color{0.5f, 0.25f, 0, 0.5f}));
  // A factor of 2 goes as far beyond b as b is from a: green becomes 0 + 0.5 * 2 = 1.
  EXPECT_EQ(Lerp(a, b, 2.0f), (Color{2, 1, 0, 2}));
}

TEST(ImageTest, RowZeroIsFirstInMemoryAndPixelsKeepTheirChannels) {
  Image rgba(3, 2, PixelFormat::RGBA8);
  rgba.SetPixel(0, 0, {1, 2, 3, 4});
  rgba.SetPixel(2, 1, {5, 6, 7, 8});
  EXPECT_EQ(rgba.Bytes()[0], 1);
  EXPECT_EQ(rgba.Bytes()[3], 4);
  // The stride is 3 * 4 = 12, so pixel (2, 1) starts at byte 12 + 8 = 20.
  EXPECT_EQ(rgba.Bytes()[rgba.Stride() + 2 * 4], 5);  // row 1 follows row 0
  EXPECT_EQ(rgba.GetPixel(2, 1), (Color32{5, 6, 7, 8}));
  EXPECT_EQ(rgba.GetPixel(1, 0), (Color32{0, 0, 0, 0}));  // a new image is all zero

  Image rgb(3, 2, PixelFormat::RGB8);
  rgb.SetPixel(1, 1, {9, 10, 11, 12});
  EXPECT_EQ(rgb.Stride(), 9u);
  EXPECT_EQ(rgb.GetPixel(1, 1), (Color32{9, 10, 11, 255}));  // alpha is not stored
  // Row 1 starts at byte 9 and pixel 1 is 3 bytes further on.
  EXPECT_EQ(rgb.Bytes()[9 + 3], 9);

  rgba.SetColor(1, 1, {1.0f, 0.0f, 0.2f, 1.0f});
  EXPECT_EQ(rgba.GetPixel(1, 1), (Color32{255, 0, 51, 255}));
}

TEST(ImageTest, PixelAccessOutsideTheImageLogsAndChangesNothing) {
  Image image(2, 2, PixelFormat::RGBA8);
  image.Fill({9, 9, 9, 9});
  const Image before = image;
  LogCapture log;
  // The last pair is large enough that an offset computed in int before the range check would
  // overflow.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {1 << 30, 1 << 30}}) {
    EXPECT_EQ(image.GetPixel(x, y), Color32{}) << x << "," << y;
    image.SetPixel(x, y, {1, 1, 1, 1});
  }
  EXPECT_EQ(image, before);
  // Five positions, each with one refused read and one refused write.
  EXPECT_EQ(log.Count("outside 2 x 2"), 10);
}

TEST(ImageTest, RefusedSizesGiveAnEmptyImageAndALogLine) {
  // In the last pair each side is allowed by itself, and it is the pixel count that gets refused.
  const std::pair<int, int> sizes[] = {{0, 4},  {4, 0}, {-3, 4}, {Image::kMaxDimension + 1, 1},
                                       {1, Image::kMaxDimension + 1},
                                       {Image::kMaxDimension, Image::kMaxDimension}};
  for (auto [w, h] : sizes) {
    LogCapture log;
    const Image image(w, h);
    EXPECT_TRUE(image.Empty()) << w << "x" << h;
    EXPECT_TRUE(image.Bytes().empty());
    EXPECT_TRUE(log.Contains("refused size")) << w << "x" << h;
  }
  LogCapture log;
  // RGB8 needs 2 * 2 * 3 = 12 bytes; 16 would fit the same size in RGBA8.
  EXPECT_TRUE(Image(2, 2, PixelFormat::RGB8, std::vector<std::uint8_t>(16)).Empty());
  EXPECT_TRUE(log.Contains("16 bytes given for 2 x 2, 12 expected"));
  EXPECT_FALSE(Image(2, 2, PixelFormat::RGB8, std::vector<std::uint8_t>(12)).Empty());
}

TEST(ImageTest, Pixels32RoundTripAndRefuseAWrongCount) {
  const std::vector<Color32> pixels = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12},
                                       {13, 14, 15, 16}, {17, 18, 19, 20}, {21, 22, 23, 24}};
  const Image image = Image::FromPixels32(3, 2, pixels);
  ASSERT_FALSE(image.Empty());
  // With 3 pixels to a row, index 3 is the first pixel of row 1.
  EXPECT_EQ(image.GetPixel(0, 1), pixels[3]);  // rows follow each other from the bottom
  EXPECT_EQ(image.GetPixels32(), pixels);

  Image rgb = image.ConvertedTo(PixelFormat::RGB8);
  EXPECT_EQ(rgb.Format(), PixelFormat::RGB8);
  EXPECT_EQ(rgb.GetPixel(2, 1), (Color32{21, 22, 23, 255}));
  // The original alpha of 24 was lost in RGB8, so converting back gives 255 and not the old value.
  EXPECT_EQ(rgb.ConvertedTo(PixelFormat::RGBA8).GetPixel(2, 1), (Color32{21, 22, 23, 255}));

  LogCapture log;
  EXPECT_TRUE(Image::FromPixels32(2, 2, pixels).Empty());
  // Five pixels for a picture of six. Nothing may be written, not even the part that would fit,
  // which the next check confirms.
  EXPECT_FALSE(rgb.SetPixels32(std::span(pixels).first(5)));
  EXPECT_EQ(rgb.GetPixel(0, 0), (Color32{1, 2, 3, 255}));
  EXPECT_EQ(log.Count("pixels given for"), 2);
}

TEST(ImageTest, FillRectIsClippedToTheImage) {
  Image image(4, 3, PixelFormat::RGB8);
  // The rectangle spans columns -2..1 and rows 2..11. Cutting it to the picture must shorten it,
  // not shift it, or four pixels would turn white instead of two.
  image.FillRect(-2, 2, 4, 10, {255, 255, 255, 255});  // only (0,2) and (1,2) are inside
  // Columns 3..7 and rows -1..0 leave the bottom right pixel.
  image.FillRect(3, -1, 5, 2, {7, 7, 7, 255});         // only (3,0)
  image.FillRect(0, 0, -1, -1, {1, 1, 1, 1});          // nothing
  int white = 0;
  int grey = 0;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      const Color32 c = image.GetPixel(x, y);
      white += c.r == 255;
      grey += c.r == 7;
    }
  }
  EXPECT_EQ(white, 2);
  EXPECT_EQ(grey, 1);
  EXPECT_EQ(image.GetPixel(1, 2).r, 255);
  EXPECT_EQ(image.GetPixel(3, 0).r, 7);
}

}  // namespace
}  // namespace plat
