/*
 * Compares an encoder object that is kept and used again with JpegCodec, whose files serve as the
 * reference. The same picture must give identical bytes whether it comes as a whole Image or as a
 * pointer into wider rows, and whatever the encoder handled before it. A refused empty picture
 * must not spoil the next one.
 */
#include "platform/image/jpeg_encoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/image/jpeg_codec.h"
#include "platform/runtime/log.h"
#include "tests/platform/image/test_images.h"

namespace plat {
namespace {

// Copies the encoder's output into a vector, which can be compared with the codec's and does not
// depend on the encoder's later use.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> span) { return {span.begin(), span.end()}; }

TEST(JpegEncoderTest, RgbaRowsAsTheyLieGiveTheFileOfTheirRgbPicture) {
  // Noisy alpha, which the encoder must skip, and the picture a window of wider rows.
  const Image wide = imagetest::Noise(83, 41, PixelFormat::RGBA8, 3);
  const int left = 9, width = 64;
  Image window(width, 41, PixelFormat::RGB8);
  for (int y = 0; y < 41; ++y)
    for (int x = 0; x < width; ++x) window.SetPixel(x, y, wide.GetPixel(left + x, y));
  JpegEncoder encoder;
  // The pointer starts 9 * 4 = 36 bytes into the bottom row. The stride is that of the wide
  // picture, 83 * 4 = 332 bytes, of which 64 * 4 = 256 are used per row; passing the window's own
  // row length would slant the picture.
  const auto fromRgba = Bytes(encoder.Encode(wide.Row(0) + left * 4, width, 41, wide.Stride(), PixelFormat::RGBA8, 90));
  const auto fromRgb = JpegCodec::Encode(window, 90);
  ASSERT_FALSE(fromRgb.empty());
  EXPECT_EQ(fromRgba, fromRgb);
  const Image decoded = JpegCodec::Decode(fromRgba);
  EXPECT_EQ(decoded.Width(), width);
  EXPECT_EQ(decoded.Height(), 41);
}

TEST(JpegEncoderTest, AKeptEncoderGivesWhatAFreshOneGivesPictureAfterPicture) {
  // A noisy picture whose file outgrows the first output buffer, a small one, then the first again.
  const Image big = imagetest::Noise(320, 240, PixelFormat::RGB8, 11);
  const Image small = imagetest::Gradient(17, 9, PixelFormat::RGBA8);
  JpegEncoder encoder;
  // The order makes a small picture follow a big one, where old bytes or an old length could show.
  for (const Image* picture : {&big, &small, &big, &small}) {
    const auto kept = Bytes(encoder.Encode(*picture, 90));
    EXPECT_EQ(kept, JpegCodec::Encode(*picture, 90)) << picture->Width();
    EXPECT_EQ(JpegCodec::Decode(kept).Width(), picture->Width());
  }
  // Makes sure the noisy picture really is large enough to need more than 64 KiB of output.
  EXPECT_GT(JpegCodec::Encode(big, 90).size(), 64u * 1024u);
}

TEST(JpegEncoderTest, NothingToEncodeGivesNoBytesAndALineAndTheEncoderStillWorks) {
  JpegEncoder encoder;
  {
    LogCapture log;
    EXPECT_TRUE(encoder.Encode(Image(), 90).empty());
    EXPECT_TRUE(log.Contains("nothing to encode"));
  }
  const Image picture = imagetest::Gradient(16, 16, PixelFormat::RGB8);
  // Uses the encoder that has just refused the empty image.
  EXPECT_EQ(Bytes(encoder.Encode(picture, 90)), JpegCodec::Encode(picture, 90));
}

}  // namespace
}  // namespace plat
