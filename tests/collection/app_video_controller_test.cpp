// The cameraman's video panel on the stepped clock with the generated clips (9 s each): the
// screen's fit rule around the 2272-unit frame, the slide, the copy through ".tmp" and its
// deletion at the close, the album entry added once, the end and the replay, the quit button
// refused before playback, and failures that still let the child close the panel.

#include "collection/app_video_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/tween/tweener.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/video/video_player.h"
#include "tests/collection/video_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using videotest::fs::exists;

constexpr CibleDefinitionID kBrachio = CibleDefinitionID::dino_brachiosaure;  // video 1
constexpr CibleDefinitionID kTrex = CibleDefinitionID::dino_trex;              // video 4

TEST(AppVideoControllerFitTest, ScreenScalesBelowTheFullFrameWidth) {
  struct Case {
    float w;
    float scale;
    float x;
  };
  // The frame's rectangle is centred on its pivot: xMin = -w / 2.
  const std::vector<Case> cases = {
      {1136, 0.5f, 75.0f},
      {2271, 2271.0f / 2272.0f, 150.0f * 2271.0f / 2272.0f},
      {2272, 1.0f, 150.0f - (-1136.0f + 909.0f)},
      {2273, 1.0f, 150.0f - (-1136.5f + 909.0f)},
  };
  for (const Case& c : cases) {
    const AppVideoController::ScreenFit fit = AppVideoController::FitScreen(c.w, -c.w / 2);
    EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.w;
    EXPECT_FLOAT_EQ(fit.x, c.x) << c.w;
  }
}

class AppVideoControllerTest : public videotest::VideoFixture {
 protected:
  void SetUp() override {
    VideoFixture::SetUp();
    channel = SOManager::Channel<IntGameEvent>("OnToggleAppVideoOnOff");
    ASSERT_NE(channel, nullptr);
    channel->AddHandler(this, "journal", [this](const int& id) { raised.push_back(id); });
    plat::Object* overlay = LoadOverlay("Video", [](plat::Object* o) { AppVideoController::BuildGameVideo(o); });
    ASSERT_NE(overlay, nullptr);
    panel = overlay->GetComponent<AppVideoController>();
    player = overlay->GetComponent<plat::VideoPlayer>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(player, nullptr);
    raised.clear();
  }
  void TearDown() override {
    if (channel) channel->RemoveHandler(this, "journal");
    plat::Assets::SetLoadFrames(1);
    VideoFixture::TearDown();
  }
  // Opens the panel as the game scene does; the journal then holds only what follows.
  void Open(CibleDefinitionID id) {
    channel->Raise(static_cast<int>(id));
    raised.clear();
  }

  std::shared_ptr<IntGameEvent> channel;
  std::vector<int> raised;
  AppVideoController* panel = nullptr;
  plat::VideoPlayer* player = nullptr;
};

TEST_F(AppVideoControllerTest, FirstPlaySlidesInAddsTheVideoOncePlaysAndOffersReplay) {
  EXPECT_FALSE(panel->IsOpen());  // closed at its first frame
  Open(kBrachio);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(panel->CurrentVideoID(), 1);
  EXPECT_EQ(VideoEntries(GameWorldID::dino), 1);
  // Quitting is refused until playback starts (the slide takes 0.5 s).
  panel->BtQuitClicked();
  EXPECT_TRUE(raised.empty());
  Step(5);
  EXPECT_TRUE(exists(DataFile("dino_video1.mp4")));
  EXPECT_FALSE(exists(DataFile("dino_video1.mp4.tmp")));
  EXPECT_TRUE(player->IsPrepared());
  EXPECT_FALSE(player->IsPlaying());  // held until the slide has ended
  EXPECT_FALSE(panel->CanQuit());
  ASSERT_TRUE(StepUntil([&] { return player->IsPlaying(); }, 40));
  EXPECT_TRUE(panel->CanQuit());
  EXPECT_TRUE(panel->IsInitSize());
  // The screen fades in over one second.
  ASSERT_NE(panel->_ecranVideoImage, nullptr);
  EXPECT_EQ(panel->_ecranVideoImage->texture, panel->RenderTexture());
  ASSERT_TRUE(StepUntil([&] { return panel->FadeStart() >= 1.0f; }, 60));
  EXPECT_FLOAT_EQ(panel->_ecranVideoImage->color.a, 1.0f);

  ASSERT_TRUE(StepUntil([&] { return panel->_btPause->ActiveSelf(); }, 600));
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(panel->IsLoaded());
  // Replay: no slide, no second entry.
  panel->BtPauseClicked();
  EXPECT_FALSE(panel->_btPause->ActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return player->IsPlaying(); }, 10));
  EXPECT_EQ(VideoEntries(GameWorldID::dino), 1);
  EXPECT_EQ(plat::Tweener::Count(panel->_AppVideoGO), 0);

  panel->BtQuitClicked();
  EXPECT_EQ(raised, std::vector<int>{0});
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(exists(DataFile("dino_video1.mp4")));
  // Closed, the panel keeps no picture.
  EXPECT_EQ(panel->RenderTexture(), nullptr);
  EXPECT_EQ(player->TargetTexture(), nullptr);
  EXPECT_EQ(panel->_ecranVideoImage->texture, nullptr);

  // A later opening of the same target adds nothing more.
  Open(kBrachio);
  Step(2);
  EXPECT_EQ(VideoEntries(GameWorldID::dino), 1);
}

TEST_F(AppVideoControllerTest, ACopySlowerThanTheSlideStartsPlaybackOnceThePictureIsPrepared) {
  // The packaged video takes 40 frames (0.8 s) to load, longer than the 0.5 s slide.
  plat::Assets::SetLoadFrames(40);
  Open(kTrex);
  ASSERT_TRUE(StepUntil([&] { return plat::Tweener::Count(panel->_AppVideoGO) == 0; }, 40));
  EXPECT_FALSE(exists(DataFile("dino_video4.mp4")));
  EXPECT_FALSE(panel->CanQuit());
  ASSERT_TRUE(StepUntil([&] { return player->IsPrepared(); }, 40));
  EXPECT_TRUE(player->IsPlaying());  // no second wait for the slide
  EXPECT_TRUE(panel->CanQuit());
}

TEST_F(AppVideoControllerTest, ClosingDuringTheCopyLeavesNoFile) {
  Open(kTrex);
  channel->Raise(0);
  Step(5);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(exists(DataFile("dino_video4.mp4")));
  EXPECT_FALSE(exists(DataFile("dino_video4.mp4.tmp")));
  EXPECT_FALSE(player->IsPrepared());
}

TEST_F(AppVideoControllerTest, LeftoverOfAnInterruptedCopyIsReplacedNeverPlayed) {
  // An earlier copy stopped half way left its ".tmp"; the complete copy replaces it.
  testsupport::WriteFile(DataFile("dino_video1.mp4.tmp"), "half a video");
  Open(kBrachio);
  ASSERT_TRUE(StepUntil([&] { return player->IsPlaying(); }, 60));
  EXPECT_EQ(player->Url(), DataFile("dino_video1.mp4").string());
  EXPECT_FALSE(exists(DataFile("dino_video1.mp4.tmp")));
  EXPECT_EQ(testsupport::ReadFile(DataFile("dino_video1.mp4")),
            testsupport::ReadFile(std::string(SAFARI_GENERATED_DIR) + "/videos/dino_video1.mp4"));
}

TEST_F(AppVideoControllerTest, AVideoThatCannotBeCopiedPlaysFromThePackagedFile) {
  // Something the copy cannot write over in the way of its ".tmp", as a full or read-only disk.
  std::filesystem::create_directories(DataFile("dino_video1.mp4.tmp") / "stuck");
  const std::string packaged = std::string(SAFARI_GENERATED_DIR) + "/videos/dino_video1.mp4";
  Open(kBrachio);
  ASSERT_TRUE(StepUntil([&] { return player->IsPlaying(); }, 60));
  EXPECT_FALSE(exists(DataFile("dino_video1.mp4")));
  EXPECT_EQ(player->Url(), packaged);
  EXPECT_TRUE(panel->CanQuit());
  panel->BtQuitClicked();
  EXPECT_EQ(raised, std::vector<int>{0});
  EXPECT_TRUE(exists(packaged));  // never deleted as if it were the copy
}

TEST_F(AppVideoControllerTest, AFailedCopyOrVideoStillLetsTheChildClose) {
  struct Case {
    const char* what;
    CibleDefinitionID target;
    int videoID;          // given to the target's definition
    const char* corrupt;  // a copy already in the data folder, or none
  };
  const std::vector<Case> cases = {
      {"no packaged video", kTrex, 77, nullptr},
      {"unreadable copy", kBrachio, 1, "not a video at all"},
  };
  for (const Case& c : cases) {
    CibleDefinitionRef definition = TargetManager::Instance()->GetByID(c.target);
    ASSERT_NE(definition, nullptr);
    const int saved = definition->videoID;
    definition->videoID = c.videoID;
    const std::string copy = "dino_video" + std::to_string(c.videoID) + ".mp4";
    if (c.corrupt != nullptr) testsupport::WriteFile(DataFile(copy), c.corrupt);
    raised.clear();
    plat::LogCapture log;
    Open(c.target);
    Step(10);
    EXPECT_TRUE(log.Contains("VideoPlayer ErrorReceived")) << c.what;
    EXPECT_TRUE(panel->CanQuit()) << c.what;
    EXPECT_FALSE(player->IsPlaying()) << c.what;
    panel->BtQuitClicked();
    EXPECT_EQ(raised, std::vector<int>{0}) << c.what;
    EXPECT_FALSE(panel->IsOpen()) << c.what;
    EXPECT_FALSE(exists(DataFile(copy))) << c.what;
    definition->videoID = saved;
  }
}

}  // namespace
