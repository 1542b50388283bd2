/*
 * Checks quarter turns of pictures along several paths: an image in memory, encoded bytes written
 * to a file, one file turned into another, and a square pixel matrix. Small pictures are drawn as
 * rows of letters, so the expected result can be read in the test. Pixel rows are counted from the
 * bottom, while the drawings are written from the top. Failed inputs must leave the output file as
 * it was.
 */
#include "frame/device/image_rotator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/image/image_file.h"
#include "platform/image/jpeg_codec.h"
#include "platform/image/png_codec.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using plat::Color32;
using plat::Image;

// Gives each letter a colour of its own, as red is the character code: 'A' is 65 and becomes 65,
// 190, 32 with full alpha.
Color32 Letter(char c) {
  const auto v = static_cast<std::uint8_t>(c);
  return {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v / 2), 255};
}

// A picture drawn as text, one string per row from the top down, one letter per pixel.
Image Drawn(const std::vector<std::string>& rowsFromTop) {
  const int height = static_cast<int>(rowsFromTop.size());
  const int width = static_cast<int>(rowsFromTop.front().size());
  Image image(width, height, plat::PixelFormat::RGBA8);
  for (int r = 0; r < height; ++r) {
    // Flips the rows, as y 0 is the bottom: in a drawing three rows high, the first string goes to
    // y 2.
    for (int x = 0; x < width; ++x) image.SetPixel(x, height - 1 - r, Letter(rowsFromTop[r][x]));
  }
  return image;
}

std::vector<std::uint8_t> Png(const Image& image) { return plat::PngCodec::Encode(image); }

TEST(ImageRotatorTest, TurnsPicturesAQuarterTurnBothWays) {
  struct Case {
    std::vector<std::string> from;
    bool rotateRight;
    std::vector<std::string> to;
  };
  // With rotateRight true the right-hand column, read downwards, becomes the top row: F, D, B.
  // With false the left-hand column, read upwards, goes there: A, C, E. Seen on screen, true is
  // therefore the anticlockwise turn.
  const Case cases[] = {
      // One row, A then B: to the right B ends above A, otherwise A above B.
      {{"AB"}, true, {"B", "A"}},
      {{"AB"}, false, {"A", "B"}},
      // Two wide, three high (A B the bottom row, E F the top).
      {{"EF", "CD", "AB"}, true, {"FDB", "ECA"}},
      {{"EF", "CD", "AB"}, false, {"ACE", "BDF"}},
  };
  testsupport::TempDir dir;
  const std::string out = (dir.Path() / "tmp1.jpg").string();
  for (const Case& c : cases) {
    const std::string label = c.from.front() + (c.rotateRight ? " right" : " left");
    EXPECT_EQ(ImageRotator::Rotate90(Drawn(c.from), c.rotateRight), Drawn(c.to)) << label;
    // PNG keeps every pixel, so the file can be compared exactly with the drawing.
    ASSERT_TRUE(ImageRotator::RotateBytes90Degrees(Png(Drawn(c.from)), out, c.rotateRight));
    const std::vector<std::uint8_t> written = plat::ImageFile::ReadBytes(out);
    EXPECT_TRUE(plat::PngCodec::HasSignature(written)) << label;  // PNG data, whatever the name
    EXPECT_EQ(plat::PngCodec::Decode(written), Drawn(c.to)) << label;
  }
}

TEST(ImageRotatorTest, RotatesFilesAndJpegBytes) {
  testsupport::TempDir dir;
  const std::string source = (dir.Path() / "photo_4.jpg").string();
  Image photo(70, 45, plat::PixelFormat::RGB8);
  photo.Fill({200, 30, 30, 255});
  photo.FillRect(0, 0, 70, 10, {255, 255, 255, 255});  // white along the bottom
  ASSERT_TRUE(plat::ImageFile::SaveJpeg(photo, source));

  const std::string out = (dir.Path() / "tmp5.jpg").string();
  ASSERT_TRUE(ImageRotator::RotateImage90Degrees(source, out, true));
  const Image turned = plat::ImageFile::Load(out);
  // The sides swap: 70 by 45 becomes 45 by 70.
  ASSERT_EQ(turned.Width(), 45);
  ASSERT_EQ(turned.Height(), 70);
  // To the right the bottom row becomes the right-hand column.
  EXPECT_GE(turned.GetPixel(44, 35).g, 240);
  // Column 0 was the top row, which is red with a green value of 30. JPEG does not keep exact
  // values, so limits are tested: at most 60 here, and at least 240 where the picture was white.
  EXPECT_LE(turned.GetPixel(0, 35).g, 60);
}

TEST(ImageRotatorTest, UndecodableBytesOrAMissingSourceWriteNoFile) {
  testsupport::TempDir dir;
  const fs::path out = dir.Path() / "tmp2.jpg";
  const std::vector<std::uint8_t> garbage = {0xFF, 0xD8, 0xFF, 1, 2, 3, 4, 5};
  {
    plat::LogCapture log;
    EXPECT_FALSE(ImageRotator::RotateBytes90Degrees(garbage, out.string(), true));
    // Empty input is treated like undecodable bytes, with the same message, so the count below
    // covers both calls.
    EXPECT_FALSE(ImageRotator::RotateBytes90Degrees({}, out.string(), false));
    EXPECT_EQ(log.Count("Impossible de charger l'image !"), 2);
    EXPECT_FALSE(fs::exists(out));
  }
  {
    // An output file that already exists must keep its content, so decoding has to succeed before
    // the file is opened for writing.
    testsupport::WriteFile(out, "kept");
    plat::LogCapture log;
    EXPECT_FALSE(ImageRotator::RotateBytes90Degrees(garbage, out.string(), true));
    EXPECT_EQ(testsupport::ReadFile(out), "kept");
  }
  {
    plat::LogCapture log;
    const std::string missing = (dir.Path() / "nothing.png").string();
    const fs::path other = dir.Path() / "tmp3.jpg";
    EXPECT_FALSE(ImageRotator::RotateImage90Degrees(missing, other.string(), true));
    EXPECT_TRUE(log.Contains("Le fichier source n'existe pas : " + missing));
    EXPECT_FALSE(fs::exists(other));
  }
}

TEST(ImageRotatorTest, RelativeNamesAreInTheDataFolder) {
  testsupport::TempDir dir;
  const std::string previous = plat::Paths::PersistentDataPath();
  plat::Paths::SetPersistentDataPath(dir.Str());
  // Both encoded vectors are temporaries that live until the end of the whole statement, so the
  // pointer stays valid while the string copies the bytes.
  testsupport::WriteFile(dir.Path() / "in.png",
                         std::string(reinterpret_cast<const char*>(Png(Drawn({"AB"})).data()),
                                     Png(Drawn({"AB"})).size()));
  const bool ok = ImageRotator::RotateImage90Degrees("in.png", "tmp7.jpg", false);
  // The data folder is global. It is restored before the assertion, which could otherwise leave
  // the test with the temporary folder still set.
  plat::Paths::SetPersistentDataPath(previous);
  ASSERT_TRUE(ok);
  EXPECT_EQ(plat::ImageFile::Load((dir.Path() / "tmp7.jpg").string()), Drawn({"A", "B"}));
}

TEST(ImageRotatorTest, RotateMatrixTurnsASquareLikeRotateRight) {
  // Element (row i, column k) of the result is element (row n-1-k, column i) of the input.
  std::vector<Color32> square;
  for (char c : std::string("ABCDEFGHI")) square.push_back(Letter(c));
  // For n = 3 the first result row takes column 0 from the last input row up: (2,0), (1,0), (0,0),
  // which is G, D, A.
  std::vector<Color32> expected;
  for (char c : std::string("GDAHEBIFC")) expected.push_back(Letter(c));
  EXPECT_EQ(ImageRotator::RotateMatrix(square, 3), expected);

  // Stored row after row from the bottom, it is the same turn as Rotate90 to the right.
  const Image picture = Drawn({"MNOP", "IJKL", "EFGH", "ABCD"});
  EXPECT_EQ(ImageRotator::RotateMatrix(picture.GetPixels32(), 4),
            ImageRotator::Rotate90(picture, true).GetPixels32());

  plat::LogCapture log;
  // The side must match the number of pixels: 4 would need 16 and there are 9. A side of 0 or
  // below is refused as well, each time with a log line and an empty result.
  EXPECT_TRUE(ImageRotator::RotateMatrix(square, 4).empty());
  EXPECT_TRUE(ImageRotator::RotateMatrix(square, 0).empty());
  EXPECT_TRUE(ImageRotator::RotateMatrix(square, -3).empty());
  EXPECT_EQ(log.Count("RotateMatrix needs"), 3);
}

}  // namespace
