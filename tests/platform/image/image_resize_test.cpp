/*
 * Checks bilinear resizing against values worked out by hand and against its own results under
 * different conditions. Pictures built from a list of red values give exact expectations, while
 * larger noise pictures compare one run with another: one thread with several, and a reused target
 * with a new image. Refused input must leave a log line and either an empty image or an untouched
 * target.
 */
#include "platform/image/image_resize.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/log.h"
#include "tests/platform/image/test_images.h"

namespace plat {
namespace {

// A picture whose red channel is `values` (rows from the bottom), green 255 - red, blue 7 and
// alpha equal to red: the resize must keep the channels apart.
Image FromRed(int width, int height, const std::vector<int>& values) {
  Image image(width, height, PixelFormat::RGBA8);
  // Index i becomes column i % width and row i / width: in a picture 2 wide, value 2 lands at (0,
  // 1). The list needs at least width * height values, each in 0..255.
  for (int i = 0; i < width * height; ++i) {
    const auto r = static_cast<std::uint8_t>(values[i]);
    image.SetPixel(i % width, i / width, {r, static_cast<std::uint8_t>(255 - r), 7, r});
  }
  return image;
}

TEST(ImageResizeTest, MatchesHandComputedValues) {
  struct Case {
    const char* name;
    int width, height;
    std::vector<int> red;
    int toWidth, toHeight;
    std::vector<int> expected;  // rows from the bottom
  };
  // Pixel centres are mapped, so the source position is (x + 0.5) * width / toWidth - 0.5.
  // Widening 2 to 4 puts x = 1 at 1.5 * 0.5 - 0.5 = 0.25, and x = 0 at -0.25, which clamps to 0.
  // The single pixel from 2 x 2 lies midway between all four: (0 + 100 + 200 + 40) / 4 = 85.
  const Case cases[] = {
      // Source positions 0, 0.25, 0.75, 1 (the ends clamp to the edge pixels).
      {"widen", 2, 1, {0, 100}, 4, 1, {0, 25, 75, 100}},
      // Source positions 0.5 and 2.5.
      {"narrow", 4, 1, {0, 100, 200, 250}, 2, 1, {50, 225}},
      {"to one pixel", 2, 2, {0, 100, 200, 40}, 1, 1, {85}},
      {"from one pixel", 1, 1, {77}, 3, 2, {77, 77, 77, 77, 77, 77}},
      {"same size", 3, 1, {9, 99, 199}, 3, 1, {9, 99, 199}},
      // Rows 0 and 1 first widened to (0 25 75 100) and (200 160 80 40), then blended at
      // heights 0, 0.25, 0.75 and 1: 58.75 -> 59, 76.25 -> 76, 126.25 -> 126, 78.75 -> 79.
      {"both ways", 2, 2, {0, 100, 200, 40}, 4, 4,
       {0, 25, 75, 100, 50, 59, 76, 85, 150, 126, 79, 55, 200, 160, 80, 40}},
  };
  for (const Case& c : cases) {
    const Image out = ImageResize::Bilinear(FromRed(c.width, c.height, c.red), c.toWidth, c.toHeight);
    ASSERT_EQ(out.Width(), c.toWidth) << c.name;
    ASSERT_EQ(out.Height(), c.toHeight) << c.name;
    // This compares green and alpha too. Red 58.75 rounds to 59 while green 196.25 rounds to 196,
    // which is still 255 - 59.
    EXPECT_EQ(out, FromRed(c.toWidth, c.toHeight, c.expected)) << c.name;
  }
}

TEST(ImageResizeTest, AUniformPictureStaysUniformAndKeepsItsFormat) {
  Image flat(31, 17, PixelFormat::RGB8);
  flat.Fill({12, 200, 99, 255});
  // The sizes enlarge both ways, shrink both ways, and squeeze one side to a single pixel. The
  // first element has to name std::pair, because the braces after it take their type from it.
  for (auto [w, h] : {std::pair{700, 450}, {5, 3}, {31, 1}, {1, 40}}) {
    const Image out = ImageResize::Bilinear(flat, w, h);
    ASSERT_EQ(out.Format(), PixelFormat::RGB8);
    Image expected(w, h, PixelFormat::RGB8);
    expected.Fill({12, 200, 99, 255});
    EXPECT_EQ(out, expected) << w << "x" << h;
  }
}

TEST(ImageResizeTest, ResultDoesNotDependOnTheThreadCount) {
  const Image source = imagetest::Noise(203, 157, PixelFormat::RGBA8);
  // One size shrinks and one enlarges, and neither is a whole ratio of the source.
  for (auto [w, h] : {std::pair{97, 61}, {331, 229}}) {
    const Image single = ImageResize::Bilinear(source, w, h, 1);
    ASSERT_FALSE(single.Empty());
    // 0 is one per core; counts above the row count are cut down to one row per thread.
    for (unsigned threads : {0u, 2u, 3u, 7u, 16u, 61u, 500u}) {
      EXPECT_EQ(ImageResize::Bilinear(source, w, h, threads), single) << threads << " threads";
    }
  }
}

TEST(ImageResizeTest, IntoAKeptTargetGivesTheSameBytesEveryTime) {
  const Image first = imagetest::Noise(203, 157, PixelFormat::RGBA8, 1);
  const Image second = imagetest::Noise(203, 157, PixelFormat::RGBA8, 2);
  Image target(97, 61, PixelFormat::RGBA8);
  // Coming back to the first picture after the second would expose bytes kept from the previous
  // pass.
  for (const Image* source : {&first, &second, &first}) {
    ASSERT_TRUE(ImageResize::BilinearInto(*source, target));
    EXPECT_EQ(target, ImageResize::Bilinear(*source, 97, 61));
  }
}

TEST(ImageResizeTest, IntoRefusesAnEmptyTargetOrAnotherFormat) {
  const Image source = imagetest::Noise(8, 8, PixelFormat::RGBA8);
  Image rgb(4, 4, PixelFormat::RGB8);
  // Compared at the end to show that a refusal writes nothing to the target.
  const Image before = rgb;
  Image empty;
  for (Image* target : {&rgb, &empty}) {
    LogCapture log;
    EXPECT_FALSE(ImageResize::BilinearInto(source, *target));
    EXPECT_TRUE(log.Contains("ImageResize: refused target"));
  }
  EXPECT_EQ(rgb, before);
}

TEST(ImageResizeTest, RefusedInputGivesAnEmptyImageAndALogLine) {
  const Image source = imagetest::Noise(4, 4, PixelFormat::RGB8);
  for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-5, 10}, {Image::kMaxDimension + 1, 2}}) {
    LogCapture log;
    EXPECT_TRUE(ImageResize::Bilinear(source, w, h).Empty());
    EXPECT_TRUE(log.Contains("ImageResize: refused target size " + std::to_string(w)));
  }
  LogCapture log;
  // The size is fine here, so the message must blame the source and not the target.
  EXPECT_TRUE(ImageResize::Bilinear(Image(), 10, 10).Empty());
  EXPECT_TRUE(log.Contains("ImageResize: nothing to resize"));
}

}  // namespace
}  // namespace plat
