/*
 * Tests the JPEG codec from three sides: the tables it writes, the pixels it gives back, and its
 * answer to damaged input. The quantisation tables are parsed straight out of the encoded bytes
 * and compared with the standard ones scaled here, so a change in quality handling shows without
 * decoding. Pixel checks allow a small error because JPEG is lossy, and djpeg serves as a second
 * decoder where it is installed. Broken files are made by cutting or patching a good one, and the
 * grey file is written with libjpeg directly.
 */
#include "platform/image/jpeg_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <cstdio>
#include <jpeglib.h>

#include "platform/image/image_file.h"
#include "platform/runtime/child_process.h"
#include "platform/runtime/log.h"
#include "tests/platform/image/test_images.h"
#include "tests/support/temp_dir.h"

namespace plat {
namespace {

// The example tables of the JPEG standard (ITU T.81 Annex K), in natural order; encoders
// scale them by the quality setting.
constexpr std::array<int, 64> kLuminance = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
// Used for the two colour-difference components, and expected under table id 1.
constexpr std::array<int, 64> kChrominance = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// Natural-order index of each coefficient in the zig-zag order used inside the file.
constexpr std::array<int, 64> kZigZag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The usual scaling of the standard tables for a quality, limited to baseline values.
std::array<int, 64> ScaledTable(const std::array<int, 64>& base, int quality) {
  // The scale is in percent: quality 10 gives 500, 50 gives 100 (the table as it is), 90 gives 20
  // and 100 gives 0. The quality must be at least 1, since it is a divisor.
  const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
  std::array<int, 64> zigzag{};
  for (int k = 0; k < 64; ++k) {
    // Adding 50 rounds to nearest: 16 at quality 90 is (16 * 20 + 50) / 100 = 3. At quality 100
    // each entry comes out as 0 and is lifted to 1, since a step of 0 is not valid. At quality 10
    // the value 99 would become 495 and is held at 255.
    zigzag[k] = std::clamp((base[kZigZag[k]] * scale + 50) / 100, 1, 255);
  }
  return zigzag;
}

// The quantisation tables a file carries, by table id, as stored (zig-zag order).
std::map<int, std::array<int, 64>> QuantTables(const std::vector<std::uint8_t>& jpeg) {
  std::map<int, std::array<int, 64>> tables;
  std::size_t at = 2;  // after SOI
  // Walks the file segment by segment and stops at the start of scan (0xDA), because the
  // compressed data after it is not split into segments with a length. The size check keeps the
  // four bytes of marker and length in range.
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xDA) {
    // Big-endian. The length counts its own two bytes but not the marker, so the next segment
    // begins at at + 2 + length.
    const std::size_t length = (jpeg[at + 2] << 8) | jpeg[at + 3];
    if (jpeg[at + 1] == 0xDB) {
      std::size_t p = at + 4;
      // One segment may hold several tables back to back, so reading goes on to the end of the
      // segment.
      while (p < at + 2 + length) {
        // The high half of the byte is 0 for 8-bit entries and non-zero for 16-bit ones; the low
        // half is the table id.
        const int precision = jpeg[p] >> 4;
        const int id = jpeg[p] & 0x0F;
        std::array<int, 64> table{};
        for (int k = 0; k < 64; ++k) {
          table[k] = precision ? (jpeg[p + 1 + 2 * k] << 8) | jpeg[p + 2 + 2 * k] : jpeg[p + 1 + k];
        }
        tables[id] = table;
        // One byte of precision and id, then 64 entries of one or two bytes.
        p += 1 + (precision ? 128 : 64);
      }
    }
    at += 2 + length;
  }
  return tables;
}

TEST(JpegCodecTest, WritesTheStandardTablesScaledForTheQuality) {
  const Image image = imagetest::Gradient(16, 16, PixelFormat::RGB8);
  // The two numbers differ where the request lies outside 1..100: 0 is encoded as 1 and 150 as
  // 100.
  struct Case {
    int asked;
    int used;
  };
  for (const Case c : {Case{90, 90}, Case{50, 50}, Case{75, 75}, Case{100, 100}, Case{10, 10},
                       Case{0, 1}, Case{150, 100}}) {
    LogCapture log;
    const auto tables = QuantTables(JpegCodec::Encode(image, c.asked));
    ASSERT_EQ(tables.size(), 2u) << c.asked;
    EXPECT_EQ(tables.at(0), ScaledTable(kLuminance, c.used)) << c.asked;
    EXPECT_EQ(tables.at(1), ScaledTable(kChrominance, c.used)) << c.asked;
    // The warning must appear for a clamped quality and stay away for a valid one.
    EXPECT_EQ(log.Contains("clamped to 1..100"), c.asked != c.used) << c.asked;
  }
  // The game's photos: the luminance DC step is 3 at quality 90.
  EXPECT_EQ(QuantTables(JpegCodec::Encode(image)).at(0)[0], 3);
}

// Largest difference in a single colour channel; alpha is not looked at. The loops run over the
// size of a, so b should have the same size: pixels outside it read as zero and would count as
// errors.
int MaxDifference(const Image& a, const Image& b) {
  int worst = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const Color32 p = a.GetPixel(x, y);
      const Color32 q = b.GetPixel(x, y);
      worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  }
  return worst;
}

// Average difference per colour channel. The sum is divided by the pixel count of a, which
// therefore must not be empty.
double MeanDifference(const Image& a, const Image& b) {
  double sum = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const Color32 p = a.GetPixel(x, y);
      const Color32 q = b.GetPixel(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  }
  return sum / (3.0 * a.Width() * a.Height());
}

TEST(JpegCodecTest, RoundTripKeepsSizeOrientationAndColours) {
  // Neither 70 nor 45 is a multiple of 8, so the blocks at the edges are only partly filled.
  const Image rgba = imagetest::Gradient(70, 45, PixelFormat::RGBA8);
  const std::vector<std::uint8_t> bytes = JpegCodec::Encode(rgba);
  ASSERT_TRUE(JpegCodec::HasSignature(bytes));
  // Alpha is dropped: the RGBA and RGB forms of a picture give the same file.
  EXPECT_EQ(bytes, JpegCodec::Encode(rgba.ConvertedTo(PixelFormat::RGB8)));

  const Image back = JpegCodec::Decode(bytes);
  ASSERT_EQ(back.Width(), 70);
  ASSERT_EQ(back.Height(), 45);
  EXPECT_EQ(back.Format(), PixelFormat::RGB8);
  EXPECT_LE(MaxDifference(back, rgba), 6);  // green grows upwards: a flip would be far off
}

// Runs djpeg, libjpeg-turbo's own command-line decoder, and reads the PPM it writes
// (top row first) into an Image.
Image DecodeWithDjpeg(const std::filesystem::path& jpeg, const std::filesystem::path& ppm) {
  // A failed run gives an empty image, which the caller's size checks then report.
  if (!plat::ChildProcess::Run({"djpeg", "-pnm", "-outfile", ppm.string(), jpeg.string()}).IsSuccess()) return {};
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  int width = 0;
  int height = 0;
  int maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  // A single whitespace byte separates the header from the pixels, and reading with >> leaves it
  // in the stream. If it stayed there, each colour would be off by one byte.
  in.get();
  // P6 with a maximum of 255 means binary RGB with one byte per channel, which is the layout of an
  // RGB8 row.
  if (magic != "P6" || maxValue != 255) return {};
  Image image(width, height, PixelFormat::RGB8);
  // The first row in the file is the top one, which is the last row of an Image.
  for (int row = height - 1; row >= 0; --row) {
    in.read(reinterpret_cast<char*>(image.Row(row)), static_cast<std::streamsize>(image.Stride()));
  }
  // A short read puts the stream in a failed state, so a half-filled picture is not returned.
  return in ? image : Image();
}

TEST(JpegCodecTest, AnIndependentDecoderReadsThePhotoFile) {
  if (!plat::ChildProcess::IsOnPath("djpeg")) GTEST_SKIP() << "djpeg not installed";
  testsupport::TempDir dir;
  Image photo = imagetest::Gradient(700, 450, PixelFormat::RGBA8);
  photo.FillRect(0, 0, 700, 10, {255, 255, 255, 255});  // a white bottom edge
  ASSERT_TRUE(ImageFile::SaveJpeg(photo, (dir.Path() / "photo_1.jpg").string()));

  const Image theirs = DecodeWithDjpeg(dir.Path() / "photo_1.jpg", dir.Path() / "photo_1.ppm");
  ASSERT_EQ(theirs.Width(), 700);
  ASSERT_EQ(theirs.Height(), 450);
  EXPECT_LE(MeanDifference(theirs, photo), 1.5);
  EXPECT_GE(theirs.GetPixel(350, 2).b, 245);  // the white edge is at the bottom for them too
  // Both decoders must agree exactly, although each differs a little from the original picture.
  EXPECT_EQ(theirs, ImageFile::Load((dir.Path() / "photo_1.jpg").string()));
}

// Overwrites the size in the frame header and leaves the rest alone. After the marker come two
// bytes of length and one of precision, so the height is at offset 5 and the width at 7, both
// big-endian: 60000 is stored as 0xEA 0x60. Without a baseline frame marker the bytes come back
// unchanged.
std::vector<std::uint8_t> WithFrameSize(std::vector<std::uint8_t> jpeg, int width, int height) {
  for (std::size_t at = 2; at + 9 < jpeg.size(); ++at) {
    if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {  // baseline start of frame
      jpeg[at + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[at + 6] = static_cast<std::uint8_t>(height);
      jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[at + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  }
  return jpeg;
}

TEST(JpegCodecTest, UndecodableBytesGiveAnEmptyImageAndALogLine) {
  const std::vector<std::uint8_t> good = JpegCodec::Encode(imagetest::Noise(32, 32, PixelFormat::RGB8));
  // Begins with a valid start marker, so the bytes get past the signature check and fail in the
  // decoder.
  std::vector<std::uint8_t> garbage = {0xFF, 0xD8, 0xFF};
  for (int i = 0; i < 200; ++i) garbage.push_back(static_cast<std::uint8_t>(i * 37));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* logged;
  };
  // The expected text tells which stage refused the data: the signature check, libjpeg, or the
  // codec's own limit. libjpeg accepts sides up to 65500, so 65535 fails inside it, while 60000
  // passes the header and is refused afterwards with the size in the message.
  const Case cases[] = {
      {"empty", {}, "not JPEG data"},
      {"png", {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, "not JPEG data"},
      {"start marker only", {0xFF, 0xD8, 0xFF}, "undecodable"},
      {"garbage after the marker", garbage, "undecodable"},
      {"headers cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 100),
       "undecodable"},
      {"zero height", WithFrameSize(good, 32, 0), "undecodable"},
      {"size beyond the codec", WithFrameSize(good, 65535, 65535), "undecodable"},
      {"size beyond our limits", WithFrameSize(good, 60000, 60000), "60000 x 60000 refused"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_TRUE(JpegCodec::Decode(c.bytes).Empty()) << c.name;
    EXPECT_TRUE(log.Contains(c.logged)) << c.name;
  }
}

// Unlike a file cut inside its headers, this one still tells its size, so the result is a
// full-size picture plus a log line instead of an empty image.
TEST(JpegCodecTest, DataEndingInsideTheScanKeepsWhatWasReadable) {
  const Image image = imagetest::Gradient(64, 64, PixelFormat::RGB8);
  const std::vector<std::uint8_t> good = JpegCodec::Encode(image);
  const std::vector<std::uint8_t> cut(good.begin(), good.begin() + good.size() * 3 / 4);
  LogCapture log;
  const Image partial = JpegCodec::Decode(cut);
  ASSERT_EQ(partial.Width(), 64);
  EXPECT_TRUE(log.Contains("JpegCodec: damaged JPEG data"));
  EXPECT_LE(std::abs(partial.GetPixel(10, 63).g - image.GetPixel(10, 63).g), 6);  // top rows come first
}

// A one-channel JPEG written straight with libjpeg (the codec only writes colour files).
std::vector<std::uint8_t> GreyJpeg(int width, int height, std::uint8_t value) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  // The error handler has to be in place before jpeg_create_compress, which already reports
  // through it. The standard handler ends the process on a fatal error.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  // Null and 0 ask jpeg_mem_dest to allocate the buffer itself and to enlarge it when needed.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 1;
  cinfo.in_color_space = JCS_GRAYSCALE;
  // Picks its defaults from the input colour space, so that must be set first.
  jpeg_set_defaults(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width), value);
  // libjpeg advances next_scanline with each row written. The same row buffer serves for all of
  // them, since the picture has one value throughout.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&cinfo, &pointer, 1);
  }
  // Finishing flushes the last bytes and stores the final address and length in out and size, so
  // the copy must wait until after this call.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<std::uint8_t> bytes(out, out + size);
  // The buffer came from malloc inside libjpeg and belongs to the caller; jpeg_destroy_compress
  // does not release it.
  std::free(out);
  return bytes;
}

TEST(JpegCodecTest, GreyFilesDecodeToRgb) {
  const Image image = JpegCodec::Decode(GreyJpeg(9, 5, 140));
  ASSERT_EQ(image.Width(), 9);
  ASSERT_EQ(image.Format(), PixelFormat::RGB8);
  const Color32 p = image.GetPixel(8, 4);
  // One step of rounding is allowed, but the three channels must be equal to each other.
  EXPECT_NEAR(p.r, 140, 1);
  EXPECT_EQ(p.r, p.g);
  EXPECT_EQ(p.g, p.b);
}

TEST(JpegCodecTest, EncodingAnEmptyImageGivesNoBytes) {
  LogCapture log;
  EXPECT_TRUE(JpegCodec::Encode(Image()).empty());
  EXPECT_TRUE(log.Contains("JpegCodec: nothing to encode"));
}

}  // namespace
}  // namespace plat
