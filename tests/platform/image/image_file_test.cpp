/*
 * Drives ImageFile end to end on real files in a temporary folder. Pictures go out through SavePng
 * or SaveJpeg, come back through Load, and the folder is then searched for anything left behind. A
 * save goes through a neighbouring name ending in ".tmp" that is renamed over the target, so the
 * tests look at both names. The failure tests start a LogCapture ahead of the calls and count the
 * lines it collected.
 */
#include "platform/image/image_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/image/png_codec.h"
#include "platform/runtime/log.h"
#include "tests/platform/image/test_images.h"
#include "tests/support/temp_dir.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

TEST(ImageFileTest, SavesAndLoadsBothFormatsReplacingTheOldFile) {
  testsupport::TempDir dir;
  const std::string png = (dir.Path() / "shot.png").string();
  const std::string jpg = (dir.Path() / "photo_3.jpg").string();
  testsupport::WriteFile(png, "old contents");

  const Image image = imagetest::Noise(20, 10, PixelFormat::RGBA8);
  ASSERT_TRUE(ImageFile::SavePng(image, png));
  // PNG loses nothing, so the noise must come back byte for byte. The JPEG below is lossy, and
  // only its size and format are checked.
  EXPECT_EQ(ImageFile::Load(png), image);

  ASSERT_TRUE(ImageFile::SaveJpeg(imagetest::Gradient(30, 20, PixelFormat::RGB8), jpg));
  const Image photo = ImageFile::Load(jpg);
  EXPECT_EQ(photo.Width(), 30);
  EXPECT_EQ(photo.Format(), PixelFormat::RGB8);

  // A leftover would be named "shot.png.tmp", whose extension is ".tmp".
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

TEST(ImageFileTest, DecodeTellsTheFormatsApartByTheirBytes) {
  const Image image = imagetest::Noise(8, 8, PixelFormat::RGB8);
  // PNG data decodes to RGBA8 even when the source was RGB8, so the expected picture is converted
  // first.
  EXPECT_EQ(ImageFile::Decode(PngCodec::Encode(image)), image.ConvertedTo(PixelFormat::RGBA8));
  EXPECT_EQ(ImageFile::Decode(JpegCodec::Encode(image)).Format(), PixelFormat::RGB8);

  LogCapture log;
  const std::vector<std::uint8_t> text = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
  EXPECT_TRUE(ImageFile::Decode(text).Empty());
  EXPECT_TRUE(ImageFile::Decode({}).Empty());
  // One line for the GIF header and one for the empty input.
  EXPECT_EQ(log.Count("ImageFile: neither PNG nor JPEG data"), 2);
}

TEST(ImageFileTest, FailedReadsAndWritesLogAndLeaveFilesAlone) {
  testsupport::TempDir dir;
  LogCapture log;
  EXPECT_TRUE(ImageFile::Load((dir.Path() / "missing.png").string()).Empty());
  EXPECT_TRUE(ImageFile::Load(dir.Str()).Empty());  // a folder is not a file
  EXPECT_TRUE(ImageFile::ReadBytes((dir.Path() / "missing.png").string()).empty());
  EXPECT_EQ(log.Count("ImageFile: no file at"), 3);

  const Image image = imagetest::Noise(4, 4, PixelFormat::RGBA8);
  EXPECT_FALSE(ImageFile::SavePng(image, (dir.Path() / "no-folder" / "a.png").string()));
  EXPECT_TRUE(log.Contains("ImageFile: cannot write"));

  // A non-empty folder cannot be replaced by a file: the rename fails and the folder stays.
  fs::create_directories(dir.Path() / "taken" / "inside");
  EXPECT_FALSE(ImageFile::SavePng(image, (dir.Path() / "taken").string()));
  EXPECT_TRUE(log.Contains("ImageFile: cannot write " + (dir.Path() / "taken").string()));
  EXPECT_TRUE(fs::is_directory(dir.Path() / "taken" / "inside"));
  // After the failed rename the temporary file has to be removed as well.
  EXPECT_FALSE(fs::exists(dir.Path() / "taken.tmp"));

  EXPECT_FALSE(ImageFile::SavePng(Image(), (dir.Path() / "empty.png").string()));
  EXPECT_FALSE(fs::exists(dir.Path() / "empty.png"));
}

TEST(ImageFileTest, AWriteNeverFollowsALinkLeftAtTheTemporaryName) {
  testsupport::TempDir dir;
  const fs::path outside = dir.Path() / "elsewhere.png";
  testsupport::WriteFile(outside, "not ours");
  fs::create_directories(dir.Path() / "snapshots");
  const fs::path photo = dir.Path() / "snapshots" / "photo_1.png";
  // The link sits at the exact name the save uses for its temporary file, "photo_1.png.tmp".
  // Opening that name for writing would follow the link and overwrite elsewhere.png.
  fs::create_symlink(outside, photo.string() + ".tmp");
  const Image image = imagetest::Noise(4, 4, PixelFormat::RGBA8);
  ASSERT_TRUE(ImageFile::SavePng(image, photo.string()));
  EXPECT_EQ(ImageFile::Load(photo.string()), image);
  EXPECT_EQ(testsupport::ReadFile(outside), "not ours");
  // symlink_status looks at the name itself, so even a link to nothing would count as left behind.
  EXPECT_FALSE(fs::exists(fs::symlink_status(photo.string() + ".tmp")));
}

}  // namespace
}  // namespace plat
