// ZubAdsController: the overlay of one cross-promotion ad: the countdown on real time while the
// game's time is frozen, an ad closed before its page loaded (viewed, not completed, skipped
// afterwards), the page's messages ("url" before "rate"), a tapped link out of the page, the
// background colour text, an overlay with nothing to show closing at once, a video ad announced
// to the scene, the close timer kept within 0-60 s, and video addresses other than http(s)
// refused before they reach the player.

#include "services/zub_ads_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/so_manager.h"
#include "platform/net/http.h"
#include "platform/net/http_client.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/runtime/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "platform/web/headless_web_view.h"
#include "platform/runtime/log.h"
#include "platform/video/video_player.h"
#include "services/zub_ads_manager.h"
#include "tests/platform/net/net_test_helpers.h"
#include "tests/support/content_server_process.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// A closed port: the page never answers with content.
constexpr const char* kPage = "http://127.0.0.1:9/pages/ad.html";

class ZubAdsControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::PlayerPrefs::SetStoragePath((_dir.Path() / "prefs.json").string());
    plat::PlayerPrefs::DeleteAll();
    rt.Scenes().Register("Game", [](plat::Scene&) {});
    rt.Scenes().Register("ZubAdsScene", [](plat::Scene&) { ZubAdsController::BuildScene(); });
    rt.Scenes().LoadScene("Game");
    manager = ZubAdsManager::Instance();
    ZubAdsParamsOnLine ad;
    ad.adsID = 7;
    ad.adsUrl = kPage;
    ad.adsClickUrl = "http://127.0.0.1:9/store";
    manager->SetZubAdsFromParamsOnLine({ad});
    forUrl = SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl");
    forGate = SOManager::Channel<IntGameEvent>("OnAskParentalControl");
    forUrl->AddHandler(this, "probe", [this](const std::string& url) { heard.push_back("url " + url); });
    forGate->AddHandler(this, "probe", [this](int destination) { heard.push_back("gate " + std::to_string(destination)); });
  }
  void TearDown() override {
    forUrl->RemoveHandler(this, "probe");
    forGate->RemoveHandler(this, "probe");
    plat::Time::SetTimeScale(1);
    plat::PlayerPrefs::DeleteAll();
  }
  // Opens the overlay and runs its first frames.
  ZubAdsController* Open() {
    manager->ShowZubAds();
    rt.StepFrames(3, kFrame);
    auto found = rt.FindObjectsOfType<ZubAdsController>();
    return found.empty() ? nullptr : found.front();
  }
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) rt.Step(kFrame);
  }

  testsupport::TempDir _dir;
  plat::Runtime rt;
  ZubAdsManager* manager = nullptr;
  std::shared_ptr<StringGameEvent> forUrl;
  std::shared_ptr<IntGameEvent> forGate;
  std::vector<std::string> heard;
};

TEST_F(ZubAdsControllerTest, TheCountdownUnlocksAfterThirtySecondsOfRealTimeWhileTheGameIsFrozen) {
  ZubAdsController* c = Open();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(plat::Time::TimeScale(), 0);
  EXPECT_EQ(c->_buttonCloseText->text, "Close (30 s)");
  EXPECT_FALSE(c->_buttonClose->interactable);
  Seconds(29.5);
  EXPECT_EQ(c->_buttonCloseText->text, "Close (1 s)");
  EXPECT_FALSE(c->_buttonClose->interactable);
  Seconds(0.6);
  EXPECT_EQ(c->_buttonCloseText->text, "Close <b>X</b>");
  EXPECT_TRUE(c->_buttonClose->interactable);
}

TEST_F(ZubAdsControllerTest, ClosedBeforeItsPageLoadedItIsNotCompletedAndSkippedAfterwards) {
  ZubAdsController* c = Open();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(plat::PlayerPrefs::GetString("zubAdsViewed"), "7");
  c->OnBtCloseClicked();
  rt.StepFrames(3, kFrame);
  EXPECT_FALSE(manager->IsAdsEnded());
  EXPECT_EQ(plat::Time::TimeScale(), 1);
  EXPECT_FALSE(rt.AudioPaused());
  EXPECT_EQ(plat::PlayerPrefs::GetString("zubAdsCompleted"), "");
  EXPECT_EQ(manager->GetZubAdsIDForDisplay(), 0);
  EXPECT_FALSE(manager->isZubAdsAvailableForDisplay());
}

TEST_F(ZubAdsControllerTest, APageMessageWithUrlAndRateFollowsTheUrlRuleWithTheAdsClickAddress) {
  ZubAdsController* c = Open();
  ASSERT_NE(c, nullptr);
  Seconds(1.2);  // the page is asked for
  auto* view = dynamic_cast<plat::HeadlessWebView*>(c->_webView.get());
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->IsVisible());
  c->OnPageFinished(200, kPage);
  view->InjectMessage({{"url", "http://elsewhere/"}, {"rate", "1"}});
  EXPECT_EQ(heard, std::vector<std::string>{"url http://127.0.0.1:9/store"});
  EXPECT_EQ(plat::PlayerPrefs::GetString("zubAdsCompleted"), "7");
  // A message from another origin is refused.
  heard.clear();
  view->InjectMessageFrom("http://evil.example", {{"rate", "1"}});
  EXPECT_TRUE(heard.empty());
}

// A link the child taps out of the ad page's origin follows the ad: the overlay closes and the
// gate is asked for the ad's own click-through address, not the page's link.
TEST_F(ZubAdsControllerTest, ATappedLinkOutOfThePageFollowsTheAdWithItsClickAddress) {
  ZubAdsController* c = Open();
  ASSERT_NE(c, nullptr);
  Seconds(1.2);  // the page is asked for
  auto* view = dynamic_cast<plat::HeadlessWebView*>(c->_webView.get());
  ASSERT_NE(view, nullptr);
  view->TapLink("https://evil.example/prize");
  EXPECT_EQ(heard, std::vector<std::string>{"url http://127.0.0.1:9/store"});
  EXPECT_FALSE(view->IsVisible());
  // Once closed, nothing more goes out.
  heard.clear();
  view->TapLink("https://evil.example/again");
  EXPECT_TRUE(heard.empty());
  // The overlay goes on the next frames (and the view with it).
  rt.StepFrames(3, kFrame);
  EXPECT_FALSE(manager->IsAdsEnded());
}

TEST_F(ZubAdsControllerTest, BackgroundColourText) {
  struct Case {
    const char* text;
    float r, g, b;
  };
  const std::vector<Case> cases = {
      {"12,80,40", 12 / 255.0f, 80 / 255.0f, 40 / 255.0f},
      {"255, 255, 255", 1, 1, 1},
      {"12,80", 0, 0, 0},
      {"red", 0, 0, 0},
      {"300,0,0", 0, 0, 0},
      {"1,2,x", 0, 0, 0},
  };
  for (const Case& c : cases) {
    const plat::Color colour = ZubAdsController::ParseBackgroundColor(c.text);
    EXPECT_FLOAT_EQ(colour.r, c.r) << c.text;
    EXPECT_FLOAT_EQ(colour.g, c.g) << c.text;
    EXPECT_FLOAT_EQ(colour.b, c.b) << c.text;
    EXPECT_FLOAT_EQ(colour.a, 1) << c.text;
  }
}

TEST_F(ZubAdsControllerTest, WithNothingToShowTheOverlayClosesAtOnce) {
  manager->ShowZubAds();
  // The list changes before the overlay has its first frame: it finds nothing to show.
  manager->SetZubAdsFromParamsOnLine({});
  rt.StepFrames(5, kFrame);
  EXPECT_FALSE(manager->IsAdsEnded());
  EXPECT_EQ(plat::Time::TimeScale(), 1);
  EXPECT_FALSE(rt.AudioPaused());
  EXPECT_EQ(rt.Scenes().SceneCount(), 1);
}

TEST_F(ZubAdsControllerTest, TheCloseTimerIsKeptWithinZeroToSixtySeconds) {
  struct Case {
    int timer;
    const char* firstCaption;
    double unlocksAfter;
  };
  const std::vector<Case> cases = {
      {2147483647, "Close (60 s)", 60}, {61, "Close (60 s)", 60}, {45, "Close (45 s)", 45},
      {0, "Close <b>X</b>", 0},         {-5, "Close <b>X</b>", 0},
  };
  int id = 100;
  for (const Case& k : cases) {
    ZubAdsParamsOnLine ad;
    ad.adsID = ++id;
    ad.adsUrl = kPage;
    ad.adsCloseTimer = k.timer;
    manager->SetZubAdsFromParamsOnLine({ad});
    ZubAdsController* c = Open();
    ASSERT_NE(c, nullptr) << k.timer;
    EXPECT_EQ(c->_buttonCloseText->text, k.firstCaption) << k.timer;
    if (k.unlocksAfter > 0) {
      Seconds(k.unlocksAfter - 0.5);
      EXPECT_FALSE(c->_buttonClose->interactable) << k.timer;
      Seconds(0.6);
    }
    EXPECT_TRUE(c->_buttonClose->interactable) << k.timer;
    c->OnBtCloseClicked();
    rt.StepFrames(3, kFrame);
  }
}

TEST_F(ZubAdsControllerTest, AVideoAdWhoseAddressIsNotHttpIsSkippedBeforeItReachesThePlayer) {
  nettest::SilentListener silent;
  const std::string port = std::to_string(silent.Port());
  const std::string clip = std::string(SAFARI_GENERATED_DIR) + "/videos/dino_video1.mp4";
  int id = 200;
  for (const std::string& url : std::vector<std::string>{"tcp://127.0.0.1:" + port, "file://" + clip, clip,
                                                         "pipe:0", "ftp://127.0.0.1:" + port + "/ad.mp4", ""}) {
    ZubAdsParamsOnLine ad;
    ad.adsID = ++id;
    ad.adsType = ZubAdsParamsOnLineType::Video;
    ad.adsUrl = url;
    manager->SetZubAdsFromParamsOnLine({ad});
    plat::LogCapture log;
    ASSERT_NE(Open(), nullptr) << url;
    Seconds(1.2);  // the video would be prepared now
    EXPECT_TRUE(log.Contains("Attention: adresse de vidéo de pub refusée (ni http ni https) : " + url)) << url;
    EXPECT_FALSE(log.Contains("VideoPlayer:")) << url << ": the address reached the player";
    rt.StepFrames(3, kFrame);
    EXPECT_TRUE(rt.FindObjectsOfType<plat::VideoPlayer>().empty()) << url;
    // The ad is skipped: the overlay is gone, the ad viewed but never completed.
    EXPECT_FALSE(manager->IsAdsEnded()) << url;
    EXPECT_EQ(plat::Time::TimeScale(), 1) << url;
    EXPECT_EQ(plat::PlayerPrefs::GetString("zubAdsCompleted"), "") << url;
  }
}

}  // namespace

namespace {

// The scene hears "OnDisplayVideoPub" with the video's address while a video ad plays, and with
// an empty address at its end or when the overlay closes first; a page ad says nothing.
TEST_F(ZubAdsControllerTest, AVideoAdIsAnnouncedToTheSceneFromItsStartToItsEnd) {
  // The ad's video comes from the local content server, fetched into the data folder's cache.
  plat::Paths::SetPersistentDataPath((_dir.Path() / "data").string());
  std::filesystem::create_directories(_dir.Path() / "root" / "packs" / "world");
  testsupport::WriteFile(_dir.Path() / "root" / "packs" / "world" / "ad.pack",
                         testsupport::ReadFile(std::string(SAFARI_GENERATED_DIR) + "/videos/dino_video1.mp4"));
  auto server = std::make_unique<testsupport::ContentServerProcess>(
      std::vector<std::string>{"--root", (_dir.Path() / "root").string()});
  ASSERT_TRUE(server->Ok());
  const std::string clip = server->Url("/packs/world/ad.pack");
  auto video = SOManager::Channel<StringGameEvent>("OnDisplayVideoPub");
  ASSERT_NE(video, nullptr);
  std::vector<std::string> said;
  video->AddHandler(this, "probe", [&said](const std::string& address) { said.push_back(address); });
  struct Case {
    const char* what;
    ZubAdsParamsOnLineType type;
    bool isClosedEarly;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a video played to its end", ZubAdsParamsOnLineType::Video, false, {clip, ""}},
      {"a video closed while it plays", ZubAdsParamsOnLineType::Video, true, {clip, ""}},
      {"a page", ZubAdsParamsOnLineType::HTML, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    said.clear();
    ZubAdsParamsOnLine ad;
    ad.adsID = 8;
    ad.adsType = c.type;
    ad.adsUrl = c.type == ZubAdsParamsOnLineType::Video ? clip : std::string(kPage);
    manager->SetZubAdsFromParamsOnLine({ad});
    ZubAdsController* controller = Open();
    ASSERT_NE(controller, nullptr);
    Seconds(1.5);
    if (c.type == ZubAdsParamsOnLineType::Video) {
      // Frames stepped while the client waits on its sockets (not a sleep), until it plays.
      const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (said.empty() && std::chrono::steady_clock::now() < guard) {
        plat::Http::Client()->WaitForActivity(20);
        rt.Step(kFrame);
      }
      ASSERT_EQ(said, std::vector<std::string>{clip}) << "announced once it plays";
    }
    if (c.isClosedEarly) {
      controller->OnBtCloseClicked();
    } else {
      Seconds(30.5);  // past the clip's end and the countdown
      EXPECT_EQ(said, c.expected) << "the end is said before the overlay closes";
      controller->OnBtCloseClicked();
    }
    rt.StepFrames(3, kFrame);
    EXPECT_EQ(said, c.expected);
  }
  video->RemoveHandler(this, "probe");
}

}  // namespace
