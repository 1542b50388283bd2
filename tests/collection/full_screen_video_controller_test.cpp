// The full-screen player on the stepped clock with the generated clips (2 s each): it plays at
// once, closes itself at the end through its channel, deletes its copy, keeps the world of its
// first frame, refuses to quit before playback, and closes when the video is missing or corrupt.

#include "collection/full_screen_video_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/ui/raw_image.h"
#include "platform/video/video_player.h"
#include "tests/collection/video_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using videotest::fs::exists;

constexpr CibleDefinitionID kStego = CibleDefinitionID::dino_stegosaurus;  // video 3

class FullScreenVideoControllerTest : public videotest::VideoFixture {
 protected:
  void SetUp() override {
    VideoFixture::SetUp();
    channel = SOManager::Channel<IntGameEvent>("OnToggleFullScreenVideoOnOff");
    ASSERT_NE(channel, nullptr);
    channel->AddHandler(this, "journal", [this](const int& id) { raised.push_back(id); });
    plat::Object* overlay =
        LoadOverlay("FullScreenVideo", [](plat::Object* o) { FullScreenVideoController::BuildFullScreenVideo(o); });
    ASSERT_NE(overlay, nullptr);
    screen = overlay->GetComponent<FullScreenVideoController>();
    player = overlay->GetComponent<plat::VideoPlayer>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(player, nullptr);
  }
  void TearDown() override {
    if (channel) channel->RemoveHandler(this, "journal");
    VideoFixture::TearDown();
  }
  // Opens the player as a thumbnail does; the journal then holds only what follows.
  void Open(CibleDefinitionID id) {
    channel->Raise(static_cast<int>(id));
    raised.clear();
  }

  std::shared_ptr<IntGameEvent> channel;
  std::vector<int> raised;
  FullScreenVideoController* screen = nullptr;
  plat::VideoPlayer* player = nullptr;
};

TEST_F(FullScreenVideoControllerTest, PlaysAtOnceAndClosesItselfAtTheEnd) {
  EXPECT_FALSE(screen->IsOpen());
  Open(kStego);
  EXPECT_TRUE(screen->IsOpen());
  screen->BtQuitClicked();  // before playback: refused
  EXPECT_TRUE(raised.empty());
  ASSERT_TRUE(StepUntil([&] { return player->IsPlaying(); }, 10));
  EXPECT_TRUE(screen->CanQuit());
  EXPECT_TRUE(exists(DataFile("dino_video3.mp4")));
  ASSERT_NE(screen->_ecranVideoImage, nullptr);
  EXPECT_EQ(screen->_ecranVideoImage->texture, player->TargetTexture());
  // 9 s of video at 50 steps a second, then the close it raises itself.
  ASSERT_TRUE(StepUntil([&] { return !raised.empty(); }, 500));
  EXPECT_EQ(raised, std::vector<int>{0});
  EXPECT_FALSE(screen->IsOpen());
  EXPECT_FALSE(exists(DataFile("dino_video3.mp4")));
}

TEST_F(FullScreenVideoControllerTest, QuitAfterPlaybackStartedClosesAndDeletesTheCopy) {
  Open(kStego);
  ASSERT_TRUE(StepUntil([&] { return screen->CanQuit(); }, 10));
  screen->BtQuitClicked();
  EXPECT_EQ(raised, std::vector<int>{0});
  EXPECT_FALSE(screen->IsOpen());
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(exists(DataFile("dino_video3.mp4")));
}

TEST_F(FullScreenVideoControllerTest, OpeningAnotherVideoDeletesTheFirstCopy) {
  Open(kStego);
  ASSERT_TRUE(StepUntil([&] { return player->IsPlaying(); }, 10));
  Open(CibleDefinitionID::dino_trex);  // video 4
  ASSERT_TRUE(StepUntil([&] { return player->IsPlaying(); }, 10));
  EXPECT_FALSE(exists(DataFile("dino_video3.mp4")));
  EXPECT_TRUE(exists(DataFile("dino_video4.mp4")));
  EXPECT_EQ(player->Url(), DataFile("dino_video4.mp4").string());
  channel->Raise(0);
  EXPECT_FALSE(exists(DataFile("dino_video4.mp4")));
}

TEST_F(FullScreenVideoControllerTest, AVideoThatCannotBeCopiedPlaysFromThePackagedFile) {
  // Something the copy cannot write over in the way of its ".tmp", as a full or read-only disk.
  std::filesystem::create_directories(DataFile("dino_video3.mp4.tmp") / "stuck");
  const std::string packaged = std::string(SAFARI_GENERATED_DIR) + "/videos/dino_video3.mp4";
  Open(kStego);
  ASSERT_TRUE(StepUntil([&] { return player->IsPlaying(); }, 10));
  EXPECT_FALSE(exists(DataFile("dino_video3.mp4")));
  EXPECT_EQ(player->Url(), packaged);
  screen->BtQuitClicked();
  EXPECT_EQ(raised, std::vector<int>{0});
  EXPECT_TRUE(exists(packaged));  // never deleted as if it were the copy
}

TEST_F(FullScreenVideoControllerTest, KeepsTheWorldOfItsFirstFrame) {
  EXPECT_EQ(screen->CurrentGameWorldID(), GameWorldID::dino);
  ChooseWorld(GameWorldID::dinodeux);
  Open(kStego);
  Step(3);
  EXPECT_EQ(screen->CurrentGameWorldID(), GameWorldID::dino);
  EXPECT_EQ(screen->FullPath(), DataFile("dino_video3.mp4").string());
}

TEST_F(FullScreenVideoControllerTest, AMissingOrCorruptVideoReportsAnErrorAndCloses) {
  struct Case {
    const char* what;
    int videoID;
    const char* corrupt;  // a copy already in the data folder, or none
  };
  const std::vector<Case> cases = {{"missing", 66, nullptr}, {"corrupt", 3, "\x00\x01 garbage"}};
  CibleDefinitionRef definition = TargetManager::Instance()->GetByID(kStego);
  ASSERT_NE(definition, nullptr);
  const int saved = definition->videoID;
  for (const Case& c : cases) {
    definition->videoID = c.videoID;
    const std::string copy = "dino_video" + std::to_string(c.videoID) + ".mp4";
    if (c.corrupt != nullptr) testsupport::WriteFile(DataFile(copy), c.corrupt);
    plat::LogCapture log;
    Open(kStego);
    Step(10);
    EXPECT_EQ(raised, std::vector<int>{0}) << c.what;
    EXPECT_FALSE(screen->IsOpen()) << c.what;
    EXPECT_FALSE(exists(DataFile(copy))) << c.what;
    if (c.corrupt != nullptr) {
      EXPECT_TRUE(log.Contains("VideoPlayer ErrorReceived ")) << c.what;
    }
  }
  definition->videoID = saved;
}

}  // namespace
