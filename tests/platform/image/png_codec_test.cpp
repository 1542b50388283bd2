/*
 * Checks the PNG codec against libpng's simplified API, so that a mistake made alike in encoding
 * and decoding cannot hide. Two helpers read and write files with the top row first, which exposes
 * the flip between the file and an Image, whose row 0 is at the bottom. They also produce grey and
 * palette files, which are decoded to RGBA. The last tests damage a good file in different places
 * and expect an empty image and a log line.
 */
#include "platform/image/png_codec.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>

#include "platform/runtime/log.h"
#include "tests/platform/image/test_images.h"

namespace plat {
namespace {

// Reads PNG bytes with libpng's simplified API, top row first as stored in the file: a path
// independent of the codec under test.
std::vector<std::uint8_t> ReadTopFirstRgba(const std::vector<std::uint8_t>& bytes, int& width,
                                           int& height) {
  png_image info{};
  // libpng refuses the structure unless its version is set; the other fields must start as zero.
  info.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&info, bytes.data(), bytes.size())) return {};
  // Set after the header is read and before the pixels are: PNG_IMAGE_SIZE depends on it, and
  // finish_read converts to it.
  info.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(info));
  // A row stride of 0 means packed rows, top row first. Width and height are handed out only after
  // this has succeeded.
  if (!png_image_finish_read(&info, nullptr, pixels.data(), 0, nullptr)) return {};
  width = static_cast<int>(info.width);
  height = static_cast<int>(info.height);
  return pixels;
}

// Writes top-first pixels of the given simplified-API format as PNG bytes.
std::vector<std::uint8_t> WriteTopFirst(const std::vector<std::uint8_t>& pixels, int width,
                                        int height, png_uint_32 format,
                                        const std::vector<std::uint8_t>& colormap = {}) {
  png_image info{};
  info.version = PNG_IMAGE_VERSION;
  info.width = static_cast<png_uint_32>(width);
  info.height = static_cast<png_uint_32>(height);
  info.format = format;
  // A palette entry is three bytes, so the 9 bytes used below give 3 entries. Without a palette
  // the count is 0.
  info.colormap_entries = static_cast<png_uint_32>(colormap.size() / 3);
  png_alloc_size_t size = 0;
  // With no buffer this call only works out how many bytes are needed and stores that in size.
  if (!png_image_write_to_memory(&info, nullptr, &size, 0, pixels.data(), 0,
                                 colormap.empty() ? nullptr : colormap.data())) {
    return {};
  }
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&info, bytes.data(), &size, 0, pixels.data(), 0,
                                 colormap.empty() ? nullptr : colormap.data())) {
    return {};
  }
  // The second call sets size to the number of bytes it wrote.
  bytes.resize(size);
  return bytes;
}

TEST(PngCodecTest, RoundTripsEveryByteOfBothFormats) {
  const Image rgba = imagetest::Noise(37, 23, PixelFormat::RGBA8);
  const std::vector<std::uint8_t> bytes = PngCodec::Encode(rgba);
  ASSERT_TRUE(PngCodec::HasSignature(bytes));
  EXPECT_EQ(PngCodec::Decode(bytes), rgba);

  const Image rgb = imagetest::Noise(19, 41, PixelFormat::RGB8);
  const Image back = PngCodec::Decode(PngCodec::Encode(rgb));
  EXPECT_EQ(back.Format(), PixelFormat::RGBA8);
  // The RGB8 source has no alpha, so the decoded picture must be opaque, as the conversion makes
  // it.
  EXPECT_EQ(back, rgb.ConvertedTo(PixelFormat::RGBA8));
}

TEST(PngCodecTest, FilesStoreTheTopRowFirst) {
  // Bottom row red, top row blue.
  Image image(2, 2, PixelFormat::RGBA8);
  image.FillRect(0, 0, 2, 1, {255, 0, 0, 255});
  image.FillRect(0, 1, 2, 1, {0, 0, 255, 255});

  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> file = ReadTopFirstRgba(PngCodec::Encode(image), width, height);
  ASSERT_EQ(file.size(), 16u);
  // Byte 2 is the blue channel of the first pixel. A row takes 2 * 4 = 8 bytes, so byte 8 is the
  // red channel of the first pixel in the second row.
  EXPECT_EQ(file[2], 255);   // first stored row: blue
  EXPECT_EQ(file[8], 255);   // second stored row: red

  const Image decoded =
      PngCodec::Decode(WriteTopFirst(file, width, height, PNG_FORMAT_RGBA));
  EXPECT_EQ(decoded, image);
}

TEST(PngCodecTest, GreyAndPaletteFilesDecodeToRgba) {
  {
    const std::vector<std::uint8_t> grey = {10, 20, 30, 40, 50, 60};  // 3 x 2, top row first
    const Image image = PngCodec::Decode(WriteTopFirst(grey, 3, 2, PNG_FORMAT_GRAY));
    ASSERT_EQ(image.Width(), 3);
    // The first value in the file belongs to the top row, which is y = 1 here; the last one, 60,
    // ends up at (2, 0).
    EXPECT_EQ(image.GetPixel(0, 1), (Color32{10, 10, 10, 255}));
    EXPECT_EQ(image.GetPixel(2, 0), (Color32{60, 60, 60, 255}));
  }
  {
    const std::vector<std::uint8_t> greyAlpha = {200, 7, 100, 255};  // 2 x 1
    const Image image = PngCodec::Decode(WriteTopFirst(greyAlpha, 2, 1, PNG_FORMAT_GA));
    // Grey is copied to the three colour channels and the second byte becomes alpha.
    EXPECT_EQ(image.GetPixel(0, 0), (Color32{200, 200, 200, 7}));
    EXPECT_EQ(image.GetPixel(1, 0), (Color32{100, 100, 100, 255}));
  }
  {
    const std::vector<std::uint8_t> colormap = {255, 0, 0, 0, 128, 0, 1, 2, 3};
    // The top row uses entries 2 and 0, so (0, 1) must show the third colour, {1, 2, 3}, and (1,
    // 1) the first.
    const std::vector<std::uint8_t> indexes = {2, 0, 1, 1};  // 2 x 2, top row first
    const Image image = PngCodec::Decode(
        WriteTopFirst(indexes, 2, 2, PNG_FORMAT_RGB_COLORMAP, colormap));
    ASSERT_EQ(image.Height(), 2);
    EXPECT_EQ(image.GetPixel(0, 1), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(image.GetPixel(1, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(image.GetPixel(0, 0), (Color32{0, 128, 0, 255}));
  }
}

// The CRC-32 that PNG uses, one bit at a time with the lowest bit first. 0u - (crc & 1u) is all
// ones when the lowest bit is set and zero otherwise, so the polynomial is applied without a
// branch.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A valid file whose IHDR claims a size of width x height (with a correct CRC).
std::vector<std::uint8_t> WithClaimedSize(std::vector<std::uint8_t> png, std::uint32_t width,
                                          std::uint32_t height) {
  auto put = [&](std::size_t at, std::uint32_t v) {
    // PNG stores numbers with the highest byte first: the shifts are 24, 16, 8 and 0.
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
  };
  put(16, width);   // signature 8, length 4, "IHDR" 4
  put(20, height);
  // Must come after both sizes are written. The CRC covers the chunk type and its 13 data bytes,
  // 17 from offset 12, and is stored right behind them at 29. With a matching CRC the file is not
  // turned down for a corrupt header.
  put(29, Crc32(png.data() + 12, 17));
  return png;
}

TEST(PngCodecTest, UndecodableBytesGiveAnEmptyImageAndALogLine) {
  const std::vector<std::uint8_t> good = PngCodec::Encode(imagetest::Noise(16, 16, PixelFormat::RGBA8));
  std::vector<std::uint8_t> badCrc = good;
  // XOR with a non-zero value changes the byte whatever it was.
  badCrc[good.size() / 2] ^= 0x5A;  // inside the image data: its chunk CRC no longer matches
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* logged;
  };
  const Case cases[] = {
      {"empty", {}, "not PNG data"},
      {"garbage", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "not PNG data"},
      {"jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16}, "not PNG data"},
      {"signature only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8), "undecodable"},
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2),
       "undecodable"},
      {"damaged data", badCrc, "undecodable"},
      {"huge size claimed", WithClaimedSize(good, 100000, 100000), "undecodable"},
      {"too many pixels claimed", WithClaimedSize(good, 16384, 16384), "undecodable"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a line logged by an earlier one cannot satisfy the check.
    LogCapture log;
    EXPECT_TRUE(PngCodec::Decode(c.bytes).Empty()) << c.name;
    EXPECT_TRUE(log.Contains(std::string("PngCodec: ") + c.logged)) << c.name;
  }
}

TEST(PngCodecTest, EncodingAnEmptyImageGivesNoBytes) {
  LogCapture log;
  EXPECT_TRUE(PngCodec::Encode(Image()).empty());
  EXPECT_TRUE(log.Contains("PngCodec: nothing to encode"));
}

}  // namespace
}  // namespace plat
