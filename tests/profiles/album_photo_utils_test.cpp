// AlbumPhotoUtils: the photos' folder and names, loading a photo back as a picture or bytes,
// the checked photo path, and the copy of a packaged video made only once.

#include "profiles/album_photo_utils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/assets.h"
#include "platform/image/image_file.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "profiles/file_manager.h"
#include "tests/platform/assets/asset_fixture.h"

namespace {

namespace fs = std::filesystem;

// Exercises AlbumPhotoUtils against real files in the fixture's data folder, with user 5 as the
// active profile. Photos are first written as JPEGs under the names the utils build, then read
// back as textures, bytes or paths, so naming and loading must agree. The video tests run the copy
// as a routine on an empty component and step frames by hand, because the packaged asset arrives
// over several frames. Log captures show which calls report a missing file and which stay silent.
class Owner : public plat::Component {};

class AlbumPhotoUtilsTest : public testsupport::AssetFixture {
 protected:
  // The base set-up runs first, then the provider pins the current user to 5, so calls without a
  // user argument resolve to the folder that Snapshots() returns.
  void SetUp() override {
    AssetFixture::SetUp();
    FileManager::Instance()->SetCurrentUserProvider([] { return 5; });
  }

  fs::path Snapshots() const { return Data() / "user_5" / "snapshots"; }

  // A 20 x 10 JPEG at the active profile's photo name.
  void WritePhoto(int id, bool isThumb) {
    plat::Image image(20, 10, plat::PixelFormat::RGB8);
    image.Fill(plat::Color32{10, 200, 30, 255});
    // The folder must exist before the save, since the JPEG is written straight to its final path.
    fs::create_directories(Snapshots());
    ASSERT_TRUE(plat::ImageFile::SaveJpeg(image, (Snapshots() / AlbumPhotoUtils::GetPhotoName(id, isThumb)).string()));
  }
};

TEST_F(AlbumPhotoUtilsTest, FoldersAndNames) {
  // User 3 differs from the active user 5, which proves that the argument decides the folder. The
  // trailing slash belongs to the result, so a file name can be appended directly.
  EXPECT_EQ(AlbumPhotoUtils::GetSnapshotDirectoryForUser(3), Data().string() + "/user_3/snapshots/");
  EXPECT_EQ(AlbumPhotoUtils::GetSnapshotDirectoryForCurrentUser(), Data().string() + "/user_5/snapshots/");
  EXPECT_EQ(AlbumPhotoUtils::GetPhotoName(12, false), "photo_12.jpg");
  EXPECT_EQ(AlbumPhotoUtils::GetPhotoName(12, true), "thumb_photo_12.jpg");
  EXPECT_EQ(AlbumPhotoUtils::GetVideoName(12, false), "photo_12.mp4");
  // The thumbnail of a video is a still picture, so it ends in .jpg and has the same name as the
  // thumbnail of photo 12.
  EXPECT_EQ(AlbumPhotoUtils::GetVideoName(12, true), "thumb_photo_12.jpg");
}

TEST_F(AlbumPhotoUtilsTest, PhotosLoadAsNamedRgbPicturesOrBytesAndMissingOnesGiveNothing) {
  WritePhoto(4, false);
  WritePhoto(4, true);
  fs::create_directories(Snapshots());
  // Photo 6 exists but holds plain text, which separates a decoding failure from the missing file
  // of id 9.
  testsupport::WriteFile(Snapshots() / "photo_6.jpg", "not a picture");

  const auto photo = AlbumPhotoUtils::LoadPhotoAsTexture(4, false);
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->Name(), "tex_photo_4");
  EXPECT_EQ(photo->Width(), 20);
  EXPECT_EQ(photo->Height(), 10);
  const auto thumb = AlbumPhotoUtils::LoadPhotoAsTexture(4, true);
  ASSERT_NE(thumb, nullptr);
  // The texture prefix is "tex_thum_", which is not the "thumb_" of the file name; code that looks
  // textures up by name depends on this exact spelling.
  EXPECT_EQ(thumb->Name(), "tex_thum_photo_4");

  const auto bytes = AlbumPhotoUtils::LoadPhotoAsBytes(4, false);
  ASSERT_TRUE(bytes.has_value());
  const std::string onDisk = testsupport::ReadFile(Snapshots() / "photo_4.jpg");
  // The bytes are the encoded file exactly as stored, not decoded pixels.
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), onDisk);

  EXPECT_EQ(AlbumPhotoUtils::LoadPhotoAsTexture(9, false), nullptr);
  EXPECT_EQ(AlbumPhotoUtils::LoadPhotoAsTexture(9, true), nullptr);
  EXPECT_EQ(AlbumPhotoUtils::LoadPhotoAsTexture(6, false), nullptr);  // undecodable
  EXPECT_FALSE(AlbumPhotoUtils::LoadPhotoAsBytes(9, false).has_value());
}

TEST_F(AlbumPhotoUtilsTest, CheckedPhotoUrlOfAMissingPhotoLogsAndIsEmpty) {
  WritePhoto(4, false);
  const std::string expected = (Snapshots() / "photo_4.jpg").string();
  {
    // This capture lives in its own block, so it ends before the next one starts and the two sets
    // of log lines stay apart.
    plat::LogCapture log;
    EXPECT_EQ(AlbumPhotoUtils::GetPhotoUrl(4, true), expected);
    // Without the check, the path of absent photo 7 is still returned and nothing is logged; only
    // the checked call below turns it into an empty string.
    EXPECT_EQ(AlbumPhotoUtils::GetPhotoUrl(7, false), (Snapshots() / "photo_7.jpg").string());
    EXPECT_EQ(log.Count("n'existe pas"), 0);
  }
  plat::LogCapture log;
  EXPECT_EQ(AlbumPhotoUtils::GetPhotoUrl(7, true), "");
  EXPECT_TRUE(log.Contains("Fichier photo id 7 n'existe pas !!!"));
}

TEST_F(AlbumPhotoUtilsTest, PackagedVideoIsCopiedOnceAndAnExistingCopyLoadsNothing) {
  WriteCatalog(R"({"files": {"*_mp4": "videos/*.mp4"}})");
  // The length of 12 is given because the data starts with a zero byte; built from the bare
  // literal, the string would end there and be empty. The zero and 0xff bytes also show that the
  // copy is binary.
  const std::string video("\x00\x01mp4 bytes\xff", 12);
  // The catalog pattern carries the starred part over, so the key dino_video1_mp4 leads to
  // videos/dino_video1.mp4.
  Write(Content() / "videos" / "dino_video1.mp4", video);
  const std::string copy = (Data() / "dino_video1.mp4").string();
  auto* owner = plat::Object::Create("player")->AddComponent<Owner>();

  plat::RoutineHandle first = owner->StartRoutine(AlbumPhotoUtils::CopyBytesToVideo(copy, "dino_video1_mp4"));
  ASSERT_TRUE(first.IsRunning());  // waits for the asset
  rt.StepFrames(3);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_EQ(testsupport::ReadFile(copy), video);
  // The temporary file next to the target must be gone once the copy has its final name.
  EXPECT_FALSE(fs::exists(copy + ".tmp"));
  EXPECT_EQ(plat::Assets::ReferenceCount<plat::BinaryAsset>("dino_video1_mp4"), 0);  // released

  // The packaged bytes change: an existing copy is kept and the asset is not asked for.
  Write(Content() / "videos" / "dino_video1.mp4", "other bytes");
  plat::LogCapture log;
  plat::RoutineHandle second = owner->StartRoutine(AlbumPhotoUtils::CopyBytesToVideo(copy, "dino_video1_mp4"));
  // No frame is stepped here, so the existing copy must be noticed before the routine's first
  // wait.
  EXPECT_FALSE(second.IsRunning());
  EXPECT_EQ(testsupport::ReadFile(copy), video);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AlbumPhotoUtilsTest, AVideoThatCannotBeLoadedWritesNothing) {
  // The key dino_video9_mp4 fits the catalog pattern, but no such video is written, so the load
  // itself fails.
  WriteCatalog(R"({"files": {"*_mp4": "videos/*.mp4"}})");
  const std::string copy = (Data() / "dino_video9.mp4").string();
  auto* owner = plat::Object::Create("player")->AddComponent<Owner>();
  plat::LogCapture log;
  plat::RoutineHandle handle = owner->StartRoutine(AlbumPhotoUtils::CopyBytesToVideo(copy, "dino_video9_mp4"));
  rt.StepFrames(3);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_FALSE(fs::exists(copy + ".tmp"));
  // The log has to name the asset key, which tells a maintainer which video failed.
  EXPECT_TRUE(log.Contains("dino_video9_mp4"));
}

}  // namespace
