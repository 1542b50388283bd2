// Every writer of the application's files, one row each: a link planted at the file's ".tmp"
// name, pointing at a file of someone else's, is never written through; the target gets the new
// bytes and the other file stays as it was. (The camera's photo writer and the photo book have
// tests of their own.)

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/in_process_pack_fetcher.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_file.h"
#include "platform/image/image.h"
#include "platform/image/image_file.h"
#include "platform/net/http_client.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/object.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/routine.h"
#include "profiles/album_photo_utils.h"
#include "profiles/file_manager.h"
#include "profiles/save_game.h"
#include "tests/platform/assets/asset_fixture.h"
#include "tests/platform/net/net_test_helpers.h"
#include "tests/support/content_server_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Has no behaviour of its own: the video copy is a routine, and a routine is started on a
// component.
class Owner : public plat::Component {};

// One content server process serves the whole suite, while the data folder is set up for each
// test. The preference store's path outlives a test, so it is saved and put back around each one.
class FileWritersTest : public testsupport::AssetFixture {
 protected:
  static void SetUpTestSuite() { _server = new testsupport::ContentServerProcess({"--test-switches"}); }
  static void TearDownTestSuite() {
    delete _server;
    _server = nullptr;
  }
  void SetUp() override {
    AssetFixture::SetUp();
    _savedPrefs = plat::PlayerPrefs::StoragePath();
  }
  void TearDown() override {
    // The first row points the store into this test's folder; without this, later tests would go
    // on using that path.
    plat::PlayerPrefs::SetStoragePath(_savedPrefs);
    AssetFixture::TearDown();
  }

  static plat::Image Picture() {
    plat::Image image(8, 4, plat::PixelFormat::RGB8);
    image.Fill(plat::Color32{10, 200, 30, 255});
    return image;
  }

  // The file of someone else's that the planted links point at.
  fs::path Sentinel() const { return dir.Path() / "someone_elses.txt"; }

  // Owned by the suite: created before its first test, deleted and nulled after its last.
  static testsupport::ContentServerProcess* _server;
  std::string _savedPrefs;
};

testsupport::ContentServerProcess* FileWritersTest::_server = nullptr;

// Each row goes through the same steps: plant the link, run the writer, then check the other file,
// the target and the temporary name.
TEST_F(FileWritersTest, NoWriterFollowsALinkPlantedAtItsTemporaryFile) {
  ASSERT_TRUE(_server->Ok()) << "the content server did not start";
  // The star carries over from address to file, so "dino_video1_mp4" in the video row finds
  // videos/dino_video1.mp4.
  WriteCatalog(R"({"files": {"*_mp4": "videos/*.mp4"}})");
  // The length is given because the first byte is zero: without it the string would end there and
  // be empty, which the rows read as "any bytes".
  const std::string video("\x00\x01mp4 bytes\xff", 12);
  Write(Content() / "videos" / "dino_video1.mp4", video);

  struct Case {
    const char* writer;
    std::string name;  // inside the data folder
    // Writes the file (to its end); false when the writer reported a failure.
    std::function<bool(const std::string& path)> write;
    // What the written file must hold; empty: any bytes, at least one.
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"the preference store", "preferences.json",
       [](const std::string& path) {
         plat::PlayerPrefs::SetStoragePath(path);
         plat::PlayerPrefs::SetString("selected-locale", "fr");
         return plat::PlayerPrefs::Save();
       },
       ""},
      {"a profile's save file", "user_1.save",
       [](const std::string&) {
         // The file manager gets the bare name, not the path, so the row also relies on it
         // resolving names against the data folder the target is in.
         FileManager files;
         SaveGame record;
         record.playerName = "Lou";
         return files.Save("user_1.save", record);
       },
       ""},
      {"a picture in the cache folder", "cache.png",
       [](const std::string&) {
         FileManager files;
         const std::vector<std::uint8_t> bytes = {'p', 'n', 'g'};
         files.SaveTextureToCacheFolder("cache.png", bytes);
         // Nothing is reported here; a failed write shows in the checks on the target.
         return true;
       },
       "png"},
      {"a recorded voice", "user_1/sounds/dino_tyrannosaure_sfxuser.wav",
       [](const std::string& path) { return plat::WavFile::Write(path, *plat::AudioClip::Silent("v", 44000, 1, 10)); },
       ""},
      {"a PNG picture (screenshots, rotated pictures, the book's pictures)", "shot.png",
       [](const std::string& path) { return plat::ImageFile::SavePng(Picture(), path); }, ""},
      {"a JPEG picture", "picture.jpg",
       [](const std::string& path) { return plat::ImageFile::SaveJpeg(Picture(), path); }, ""},
      {"a download (content packs, the card book)", "pack.bin",
       [this](const std::string& path) {
         plat::HttpClient client;
         auto request = client.DownloadToFile(_server->Url("/dl/x?test=bytes&size=26"), path);
         // The transfer clears the name when it starts: planted again before its first byte.
         fs::remove(path + ".tmp");
         fs::create_symlink(Sentinel(), path + ".tmp");
         return nettest::PollUntilDone(client, *request) && request->Succeeded();
       },
       "abcdefghijklmnopqrstuvwxyz"},
      {"a content pack answered inside the process", "inprocess.pack",
       [](const std::string& path) {
         plat::InProcessPackFetcher fetcher(1);
         fetcher.Serve("http://127.0.0.1:9/pack", "pack bytes");
         auto fetch = fetcher.Fetch("http://127.0.0.1:9/pack", path, 1024);
         // The bound keeps a fetch that never finishes from hanging the test; it then fails on
         // Succeeded().
         for (int i = 0; i < 5 && !fetch->IsDone(); ++i) fetch->Poll();
         return fetch->Succeeded();
       },
       "pack bytes"},
      {"a copy of a packaged video", "dino_video1.mp4",
       [this](const std::string& path) {
         auto* owner = plat::Object::Create("player")->AddComponent<Owner>();
         plat::RoutineHandle copy = owner->StartRoutine(AlbumPhotoUtils::CopyBytesToVideo(path, "dino_video1_mp4"));
         rt.StepFrames(3);
         // Tells only that the copy ended within three frames; whether it worked is judged by
         // comparing the bytes.
         return !copy.IsRunning();
       },
       video},
      {"any other file (the screenshot tool, the generated indexes)", "index.json",
       [](const std::string& path) { return plat::WriteFileAtomically(path, "{}"); }, "{}"},
  };
  for (const Case& c : cases) {
    const fs::path target = Data() / c.name;
    const fs::path sentinel = Sentinel();
    // Written afresh for each row, so that one writer's damage isn't blamed on the next.
    testsupport::WriteFile(sentinel, "not ours");
    // A nested name such as user_1/sounds/... needs its folder before the link can be made there.
    fs::create_directories(target.parent_path());
    // For "user_1.save" the link is "user_1.save.tmp". Creating it throws if the name is taken, so
    // a row must not reuse another's name unless that row left no temporary file.
    fs::create_symlink(sentinel, target.string() + ".tmp");

    EXPECT_TRUE(c.write(target.string())) << c.writer;

    EXPECT_EQ(testsupport::ReadFile(sentinel), "not ours") << c.writer;
    // Stops the test here, since asking the size of an absent file would throw.
    ASSERT_TRUE(fs::exists(fs::symlink_status(target))) << c.writer;
    // A writer that renamed the planted link onto the target would leave a link here, and reading
    // through it could still give the expected bytes.
    EXPECT_FALSE(fs::is_symlink(target)) << c.writer;
    if (c.expected.empty()) {
      EXPECT_GT(fs::file_size(target), 0u) << c.writer;
    } else {
      EXPECT_EQ(testsupport::ReadFile(target), c.expected) << c.writer;
    }
    // The status is taken without following links, so a leftover link counts even if it points
    // nowhere.
    EXPECT_FALSE(fs::exists(fs::symlink_status(target.string() + ".tmp"))) << c.writer;
  }
}

}  // namespace
