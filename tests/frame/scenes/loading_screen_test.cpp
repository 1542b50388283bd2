// The loading screen: activation gated by the advertising manager's start-up and the minimum
// times (2 s, 6 s with a banner, 5.5 s with a banner towards the game, earlier once an
// interstitial has ended), requests dropped while a change runs, the tips in rotation, the
// menu music across a direct load (game -> menu -> album -> menu: music on), the shown
// percentages and megabytes, the menu asked for by its short name (the launch, a reload after
// the settings) with its music, no tip box at launch or during a download, the tip box's
// width by the screen's ratio, and the pack download against the local content server:
// success, 404, a stall past the limit, a wrong digest and a language change rolled back.

#include "frame/scenes/loading_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "frame/audio/audio_manager.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/scenes/sample_scene.h"
#include "frame/scenes/scene_transition.h"
#include "frame/screen/update_rect_transform_from_screen_ratio.h"
#include "platform/assets/assets.h"
#include "platform/assets/in_process_pack_fetcher.h"
#include "platform/assets/sha256.h"
#include "platform/audio/audio_mixer.h"
#include "platform/net/http.h"
#include "platform/net/http_client.h"
#include "platform/net/http_pack_fetcher.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene_manager.h"
#include "platform/runtime/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text_label.h"
#include "tests/profiles/preferences_testing.h"
#include "tests/support/content_server_process.h"

namespace {

namespace fs = std::filesystem;

// An advertising side whose answers the test sets.
class FakeAdvertising : public LoadingScreenAdvertising {
 public:
  // The defaults describe advertising that has started and has nothing to show, which leaves only
  // the ordinary minimum time to wait for.
  bool initialized = true;
  bool enabled = false;
  bool interstitial = false;
  bool ended = true;
  bool banner = false;
  int bannersShown = 0;
  void EnsureManager() override {}
  bool IsInitialized() override { return initialized; }
  bool IsAdsEnabled() override { return enabled; }
  bool InterstitialAd(AdsTransitionType) override { return interstitial; }
  bool IsAdsEnded() override { return ended; }
  bool ShowBanner() override {
    if (banner) ++bannersShown;
    return banner;
  }
  void HideBanner() override {}
  bool OnBtBackClick() override { return false; }
  bool IsZubAdsAvailableForDisplay() override { return false; }
};

// Builds the persistent objects around the loading screen and registers small sample scenes under
// the real paths, so a whole change can run by stepping frames. Tests set the answers of ads
// before calling Show or Change.
class LoadingScreenTest : public prefstest::PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    plat::Assets::Reset();
    plat::Assets::SetCatalogPath((_dir.Path() / "catalog.json").string());  // none: nothing to download
    store = Launch();
    ASSERT_NE(store, nullptr);
    ads = std::make_shared<FakeAdvertising>();
    // The advertising belongs to the class and not to an instance, so TearDown has to take it away
    // again before another test runs.
    LoadingScreen::SetAdvertising(ads);
    plat::Object* bundle = plat::Object::Create("PersistentObjects");
    // The bundle has to outlive the scene changes, because the loading screen that runs them lives
    // in it.
    bundle->DontDestroyOnLoad();
    plat::Object::Create("SOManager", bundle)->AddComponent<SOManager>();
    plat::Object::Create("SceneTransition", bundle)->AddComponent<SceneTransition>();
    plat::Object::Create("AudioManager", bundle)->AddComponent<AudioManager>();
    loading = LoadingScreen::BuildInto(bundle);
    for (const std::string& path : {SceneTransition::MainScenePath, SceneTransition::GameScenePath,
                                    SceneTransition::AlbumPhotoScenePath})
      Rt().Scenes().Register(path, [](plat::Scene& scene) {
        plat::Object::Create(scene.Name())->AddComponent<SampleScene>();
      });
    Rt().Scenes().Register("EmptyScene", [](plat::Scene&) { plat::Object::Create("EmptyScene"); });
    Rt().StepFrames(2);
  }
  void TearDown() override {
    LoadingScreen::SetAdvertising(nullptr);
    plat::Assets::Reset();
    PreferencesTest::TearDown();
  }

  // Compares the full path, not the short name a request may carry. Without an active scene the
  // answer is false.
  bool IsOpen(const std::string& path) {
    plat::Scene* active = Rt().Scenes().ActiveScene();
    return active != nullptr && active->Path() == path;
  }
  // Runs a change to the end; the loading screen's time when the target became active.
  double Change(const std::string& target, bool isPlayAds = false) {
    // Stays at -1 if the target never loads, which is below every expected minimum and so fails
    // the caller's check.
    double activatedAt = -1;
    const int listener = Rt().Scenes().AddSceneLoadedListener([&](plat::Scene& scene, plat::LoadSceneMode) {
      // Other scenes may load during a change, so the path is compared, and only the first load of
      // the target is timed.
      if (activatedAt < 0 && scene.Path() == target) activatedAt = loading->TimeElapsed();
    });
    loading->Show(target, false, isPlayAds, true);
    // Waits until the loading screen can quit, not just until the target is open: a request made
    // while a change still runs would be dropped, and the next call would do nothing.
    EXPECT_TRUE(Rt().RunUntil([&] { return loading->CanQuitNow(); }, 2000)) << target;
    // The listener refers to local variables of this method, so it must be gone before the method
    // returns.
    Rt().Scenes().RemoveListener(listener);
    return activatedAt;
  }
  // A negative n means that the text has no number to fill in. Zero is a real value, as in the
  // message for 0 MB.
  static std::string Text(const std::string& key, int n = -1) {
    const std::string text = plat::Localization::GetString("Interface_strings", key);
    return n >= 0 ? plat::Localization::Format(text, n) : text;
  }
  // Takes the entries without their outer braces, joined by commas if there are several. The
  // stream is a temporary, so the file is closed and complete before the catalogue path is set.
  void WriteCatalogue(const std::string& packs) {
    std::ofstream(_dir.Path() / "catalog.json") << R"({"packs": {)" << packs << "}}";
    plat::Assets::SetCatalogPath((_dir.Path() / "catalog.json").string());
  }
  std::string Message() { return loading->_textLoading->text; }

  PreferencesManager* store = nullptr;
  // Lives in the "PersistentObjects" bundle; the fixture only borrows the pointer.
  LoadingScreen* loading = nullptr;
  std::shared_ptr<FakeAdvertising> ads;
};

constexpr double kFrame = 1.0 / 60.0;

TEST_F(LoadingScreenTest, ActivationWaitsForAdvertisingAndTheMinimumTime) {
  struct Case {
    const char* what;
    std::string target;
    bool banner;
    bool interstitial;
    bool isPlayAds;
    double expected;  // the loading screen's time at activation (seconds)
  };
  const Case cases[] = {
      {"no advertising", SceneTransition::MainScenePath, false, false, false, 2.0},
      {"a banner", SceneTransition::MainScenePath, true, false, false, 6.0},
      {"a banner towards the game", SceneTransition::GameScenePath, true, false, false, 5.5},
      {"an ended interstitial", SceneTransition::AlbumPhotoScenePath, false, true, true, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The interstitial counts as ended at once because ends with ended at its default of true,
    // which is why the last case expects activation near 0 s.
    ads->enabled = c.banner || c.interstitial;
    ads->banner = c.banner;
    ads->interstitial = c.interstitial;
    const double at = Change(c.target, c.isPlayAds);
    EXPECT_GE(at, c.expected);
    // The upper bound catches a screen that waits too long, which the minimum alone would let
    // pass. 0.1 s is six frames at 1/60 s.
    EXPECT_LT(at, c.expected + 0.1);
  }
  // Advertising still starting: nothing activates before it has ended, whatever the time.
  ads->enabled = false;
  ads->banner = false;
  ads->initialized = false;
  loading->Show(SceneTransition::GameScenePath, false, false, true);
  // 4 s is twice the minimum without a banner, so by then only the advertising start-up can hold
  // the scene back. The last case left the album open, so finding the game closed here means
  // something.
  Rt().RunUntil([&] { return loading->TimeElapsed() >= 4.0; }, 2000);
  EXPECT_FALSE(IsOpen(SceneTransition::GameScenePath));
  ads->initialized = true;
  Rt().RunUntil([&] { return IsOpen(SceneTransition::GameScenePath); }, 20);
  EXPECT_GE(loading->TimeElapsed(), 4.0);
  // Once the start-up has ended, the overdue change may take no more than three frames; the
  // minimum time must not start again.
  EXPECT_LT(loading->TimeElapsed(), 4.0 + 3 * kFrame);
}

TEST_F(LoadingScreenTest, ARequestDuringAChangeIsDroppedAndTipsTakeTurns) {
  loading->_nbTips = 3;
  std::vector<std::string> tips;
  for (int i = 0; i < 4; ++i) {
    loading->Show(SceneTransition::GameScenePath, false, false, true);
    // Read before any frame has run, so the tip must already be chosen inside Show.
    tips.push_back(loading->_textTips->text);
    // The dropped request must not use up a tip either; if it did, the list below would skip
    // numbers.
    loading->Show(SceneTransition::MainScenePath, false, false, true);  // dropped
    EXPECT_EQ(loading->SceneToTransitionTo(), SceneTransition::GameScenePath);
    ASSERT_TRUE(Rt().RunUntil([&] { return loading->CanQuitNow(); }, 2000));
    EXPECT_TRUE(IsOpen(SceneTransition::GameScenePath));
  }
  // The numbering runs from 1 to _nbTips. A new loading screen shows Tips2 first, and after Tips3
  // it goes back to Tips1, so four changes are needed to see the wrap.
  EXPECT_EQ(tips, (std::vector<std::string>{Text("Tips2"), Text("Tips3"), Text("Tips1"), Text("Tips2")}));
}

TEST_F(LoadingScreenTest, TheMenuMusicPlaysAgainAfterAnAlbumVisit) {
  loading->_soundMenuRef = plat::AssetReference("musique_menu");
  Change(SceneTransition::GameScenePath);
  EXPECT_FALSE(loading->IsMusicMenuOn());
  Change(SceneTransition::MainScenePath);
  // A few frames are left for the music to start after the change.
  Rt().StepFrames(5);
  EXPECT_TRUE(loading->IsMusicMenuOn());
  EXPECT_TRUE(AudioManager::IsSoundPlayingByName("musique_menu"));
  // The album is a direct load: every sound stops, the menu music too.
  SceneTransition::Instance()->Transition(SceneTransition::AlbumPhotoScenePath, false, true, false, false);
  Rt().RunUntil([&] { return IsOpen(SceneTransition::AlbumPhotoScenePath); }, 30);
  EXPECT_FALSE(AudioManager::IsSoundPlayingByName("musique_menu"));
  // The flag and the sound are checked as a pair: a flag left on after every sound was stopped
  // would claim music that nobody hears.
  EXPECT_FALSE(loading->IsMusicMenuOn());
  Change(SceneTransition::MainScenePath);
  Rt().StepFrames(5);
  EXPECT_TRUE(loading->IsMusicMenuOn());
  EXPECT_TRUE(AudioManager::IsSoundPlayingByName("musique_menu")) << "the menu is never silent after an album";
}

TEST_F(LoadingScreenTest, TheMenuHasItsMusicWhenAskedForByItsShortName) {
  // The launch asks for "MainScene"; closing the settings with a reload asks for the name of
  // the scene under the overlay. Both are the main menu: its music plays and its group stays up.
  Rt().Scenes().Register("SettingsScene", [](plat::Scene&) { plat::Object::Create("Settings"); });
  loading->_soundMenuRef = plat::AssetReference("musique_menu");
  plat::AudioMixer* mixer = AudioManager::GetAudioMixer();
  ASSERT_NE(mixer, nullptr);
  struct Case {
    const char* what;
    // A function, because the settings case has to open the menu and the overlay before it can
    // make its request.
    std::function<void()> request;
  };
  const Case cases[] = {
      {"the launch", [] { SceneTransition::Instance()->Transition("MainScene", true, false, false, false); }},
      {"the settings closed with a reload",
       [&] {
         // The menu opened by a direct load, which stops every sound: no music under the overlay.
         SceneTransition::Instance()->Transition(SceneTransition::MainScenePath, false, true, false, false);
         Rt().RunUntil([&] { return IsOpen(SceneTransition::MainScenePath); }, 30);
         // An ASSERT inside a lambda leaves only the lambda, not the test; the checks in the loop
         // below then fail in their turn.
         ASSERT_FALSE(AudioManager::IsSoundPlayingByName("musique_menu"));
         SceneTransition::Instance()->ShowSettings();
         // Two scenes mean that the settings lie over the menu and have not replaced it.
         Rt().RunUntil([&] { return Rt().Scenes().SceneCount() == 2; }, 30);
         // The menu keeps index 0 under the overlay. Its short name is what the reload is expected
         // to ask for, which the loop checks with SceneToTransitionTo().
         ASSERT_EQ(Rt().Scenes().GetSceneAt(0)->Name(), "MainScene");
         SceneTransition::Instance()->HideSettings(true, "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Change(SceneTransition::GameScenePath);  // from a scene without the music
    ASSERT_FALSE(AudioManager::IsSoundPlayingByName("musique_menu"));
    c.request();
    // The request is kept as it was given, by short name, while the opened scene is compared by
    // its full path further down.
    EXPECT_EQ(loading->SceneToTransitionTo(), "MainScene");
    ASSERT_TRUE(Rt().RunUntil([&] { return loading->CanQuitNow(); }, 2000));
    // 120 frames are two seconds at 1/60 s. Checking earlier could catch a volume still on its
    // way.
    Rt().StepFrames(120);  // every fade of the change is over
    EXPECT_TRUE(IsOpen(SceneTransition::MainScenePath));
    EXPECT_TRUE(loading->IsMusicMenuOn());
    EXPECT_TRUE(AudioManager::IsSoundPlayingByName("musique_menu"));
    // A playing sound can still be inaudible if its mixer group is faded down, so the group's
    // value is checked as well.
    EXPECT_NEAR(*mixer->GetFloat("AmbianceMenuVolume"), 0.0f, 1e-3f) << "the menu music's group is up";
  }
  // A short name matches the full path that ends in it. The name of another scene must not match,
  // with or without its folder.
  EXPECT_TRUE(LoadingScreen::IsScene("GameScene", SceneTransition::GameScenePath));
  EXPECT_FALSE(LoadingScreen::IsScene("Scenes/MainScene", SceneTransition::GameScenePath));
  EXPECT_FALSE(LoadingScreen::IsScene("AlbumPhotoScene", SceneTransition::MainScenePath));
}

TEST_F(LoadingScreenTest, NoTipBoxAtLaunchOrDuringADownload) {
  loading->_nbTips = 3;
  struct Case {
    const char* what;
    std::function<void()> request;
  };
  const Case cases[] = {
      {"the launch", [] { SceneTransition::Instance()->Transition("MainScene", true, false, false, false); }},
      {"a world's pack already there",
       [] {
         // This test writes no catalogue, so there is nothing to fetch for "dino" and the change
         // ends without a server. It still counts as a download request, and that alone must keep
         // the tip box hidden.
         GameStateManager::Instance()->contentWaitingForDownload = "dino";
         SceneTransition::Instance()->Transition(SceneTransition::MainScenePath, false, false, false, true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.request();
    int framesWithTipBox = 0;
    ASSERT_TRUE(Rt().RunUntil(
        [&] {
          // Counting inside the condition looks at the box again and again during the change, so a
          // box that only flashes up is caught; a single check at the end would miss it.
          if (loading->_cartoucheTipsGO->ActiveInHierarchy()) ++framesWithTipBox;
          return loading->CanQuitNow();
        },
        2000));
    EXPECT_EQ(framesWithTipBox, 0);
  }
  // An ordinary change shows its tip.
  loading->Show(SceneTransition::GameScenePath, false, false, true);
  Rt().StepFrames(2);
  // The counterpart to the zero counts above: it shows that the same box does appear when a tip is
  // due.
  EXPECT_TRUE(loading->_cartoucheTipsGO->ActiveInHierarchy());
  EXPECT_FALSE(loading->_textTips->text.empty());
  ASSERT_TRUE(Rt().RunUntil([&] { return loading->CanQuitNow(); }, 2000));
}

TEST_F(LoadingScreenTest, TheTipBoxIsWiderOnAWideScreen) {
  ASSERT_NE(loading->_cartoucheTipsGO->GetComponent<UpdateRectTransformFromScreenRatio>(), nullptr);
  struct Case {
    int width, height;
    float box, text;
  };
  // The ratios are 1.33, 1.5, 1.78 and 2.22. The first two keep the narrow box and the last two
  // get the wide one, so the change-over lies above 1.5 and no higher than 1.78. In both widths
  // the text is 100 narrower than its box.
  for (const Case& c : {Case{2048, 1536, 1500, 1400}, Case{1500, 1000, 1500, 1400}, Case{1280, 720, 2000, 1900},
                        Case{2400, 1080, 2000, 1900}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    plat::Screen::Set(c.width, c.height);
    plat::Object* bundle = plat::Object::Create("OtherBundle");
    // A separate loading screen is built for each size, after the size is set, so nothing is
    // carried over from the fixture's own one.
    LoadingScreen* screen = LoadingScreen::BuildInto(bundle);
    Rt().StepFrames(2);
    EXPECT_FLOAT_EQ(screen->_cartoucheTipsGO->GetComponent<plat::RectTransform>()->Size().x, c.box);
    EXPECT_FLOAT_EQ(screen->_textTips->GetObject().GetComponent<plat::RectTransform>()->Size().x, c.text)
        << "the tip's text fills its box";
    plat::Object::Destroy(bundle);
    Rt().StepFrames(1);
  }
  // The screen size is static, and LoadingScreenTest::TearDown does not itself put it back.
  plat::Screen::Reset();
}

TEST_F(LoadingScreenTest, PercentagesAndMegabytesShown) {
  struct Case {
    float progress;
    int percent;
  };
  // Progress above 0 shows at least 1, and 100 is kept for a finished load: 0.995 gives 99, where
  // rounding would give 100. The float nearest to 0.57 lies slightly below it, so simply cutting
  // the exact product, 56.9999993, would show 56 instead of 57.
  for (const Case& c : {Case{0, 0}, Case{0.001f, 1}, Case{0.57f, 57}, Case{0.5f, 50}, Case{0.995f, 99},
                        Case{0.99999f, 99}, Case{1, 100}})
    EXPECT_EQ(LoadingScreen::PercentShown(c.progress), c.percent) << c.progress;
  struct Size {
    long long bytes;
    int megabytes;
  };
  // Sizes are divided by 1048576 and halves go to the even neighbour: 1.5 gives 2, 2.5 also gives
  // 2, and 3.5 gives 4. 419430 bytes are about 0.4 and give 0.
  for (const Size& s : {Size{0, 0}, Size{419430, 0}, Size{1572864, 2}, Size{2621440, 2}, Size{3670016, 4}})
    EXPECT_EQ(LoadingScreen::Megabytes(s.bytes), s.megabytes) << s.bytes;
  loading->SetProgress(0.5f);
  EXPECT_EQ(loading->percentLoadedText->text, "50%");
  EXPECT_FLOAT_EQ(loading->barFillRectTransform->GetTransform().LocalScale().x, 0.5f);
}

// ---- the downloads, against the local content server -----------------------------------------

class LoadingScreenDownloadTest : public LoadingScreenTest {
 protected:
  // One server process serves all tests of the suite, so it is started once and not for each test.
  static void SetUpTestSuite() { _server = new testsupport::ContentServerProcess(); }
  static void TearDownTestSuite() {
    delete _server;
    _server = nullptr;
  }
  void SetUp() override {
    // Must come first: it calls Assets::Reset, and the server address and the fetcher are set on
    // the same static state afterwards.
    LoadingScreenTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so no test waits for a server that
    // did not start.
    ASSERT_TRUE(_server->Ok());
    plat::Assets::SetContentServerUrl(_server->Url("/dl/"));
    plat::Assets::SetPackFetcher(std::make_shared<plat::HttpPackFetcher>());
  }
  // Steps frames, waiting for the server between them, until done (one minute at most).
  bool StepUntil(const std::function<bool()>& done) {
    // The limit is in real time because the server is a separate process, while the frames advance
    // only simulated time.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < guard) {
      // Each step adds 1/60 s however fast it runs. Without this wait the simulated clock could
      // run far ahead of the transfer and reach time limits that the server had no real chance to
      // meet.
      if (plat::HttpClient* client = plat::Http::Client()) client->WaitForActivity(2);
      Rt().Step(kFrame);
    }
    // Asks once more, so done must give the same answer when it is called again after succeeding.
    return done();
  }
  static std::string PackOf(const std::string& file) {
    return testsupport::ReadFile(fs::path(SAFARI_CONTENT_DIR) / "server" / file);
  }
  // The size is always that of the real file, while the digest comes from the caller. A test can
  // thus make the digest alone wrong.
  static std::string Entry(const std::string& name, const std::string& file, const std::string& sha) {
    return "\"" + name + "\": {\"file\": \"" + file + "\", \"size\": " + std::to_string(PackOf(file).size()) +
           ", \"sha256\": \"" + sha + "\", \"keys\": [\"" + name + "\"]}";
  }
  static inline testsupport::ContentServerProcess* _server = nullptr;
};

TEST_F(LoadingScreenDownloadTest, AWorldPackDownloadsWithProgressAndASecondRequestFindsItThere) {
  const std::string file = "packs/world/dino.pack";
  WriteCatalogue(Entry("dino", file, plat::Sha256::OfBytes(PackOf(file))));
  GameStateManager::Instance()->contentWaitingForDownload = "dino";
  plat::LogCapture log;
  loading->Show(SceneTransition::MainScenePath, false, false, true);
  // The message is caught while the download runs, since it is gone once the change has ended.
  ASSERT_TRUE(StepUntil([&] { return loading->IsDownloading() && Message() == Text("Download in progress ({n} MB)", 0); }));
  EXPECT_EQ(Message(), Text("Download in progress ({n} MB)", 0));
  ASSERT_TRUE(StepUntil([&] { return loading->CanQuitNow(); }));
  EXPECT_TRUE(log.Contains("Téléchargement dino : 100 %"));
  EXPECT_TRUE(GameStateManager::Instance()->contentWaitingForDownload.empty());
  EXPECT_TRUE(IsOpen(SceneTransition::MainScenePath));
  EXPECT_TRUE(fs::exists(Data() / "asset-packs" / file));
  auto size = plat::Assets::GetDownloadSizeAsync("dino");
  // The size query is asynchronous and needs frames to finish before its result is read.
  Rt().StepFrames(2);
  // Nothing is left to fetch, so the stored pack has been recognised.
  EXPECT_EQ(size->Result(), 0);
}

TEST_F(LoadingScreenDownloadTest, FailedDownloadsShowTheErrorForTenSecondsThenGoOn) {
  const std::string file = "packs/world/dino.pack";
  struct Case {
    const char* what;
    std::string catalogue;
    std::string error;  // in the download's error line
  };
  const Case cases[] = {
      {"a pack the server does not have",
       "\"dino\": {\"file\": \"packs/world/none.pack\", \"size\": 100, \"keys\": [\"dino\"]}", "404"},
      {"a wrong digest", Entry("dino", file, std::string(64, '0')), "SHA-256"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteCatalogue(c.catalogue);
    GameStateManager::Instance()->contentWaitingForDownload = "dino";
    plat::LogCapture log;
    loading->Show(SceneTransition::GameScenePath, false, false, true);
    // The failure must reach the player as a message and not only the log.
    ASSERT_TRUE(StepUntil([&] { return Message() == Text("NETWORK_ERROR_DOWNLOAD"); }));
    EXPECT_TRUE(log.Contains(c.error));
    // Taken when the message is first seen, in simulated time, so the ten seconds below are about
    // 600 frames and not a real wait.
    const double shownAt = plat::Time::UnscaledTime();
    ASSERT_TRUE(StepUntil([&] { return GameStateManager::Instance()->contentWaitingForDownload.empty(); }))
        << "the request is dropped";
    EXPECT_GE(plat::Time::UnscaledTime() - shownAt, 10.0);
    // A failed download must not block the change: the requested scene still opens.
    ASSERT_TRUE(StepUntil([&] { return loading->CanQuitNow(); }));
    EXPECT_TRUE(IsOpen(SceneTransition::GameScenePath));
    // In the digest case the bytes did arrive, but a pack that does not match must not stay in the
    // store, where a later request would find it.
    EXPECT_FALSE(fs::exists(Data() / "asset-packs" / file));
  }
}

TEST_F(LoadingScreenDownloadTest, AStalledLanguageDownloadRollsTheLanguageBack) {
  // The store's language goes from French to German; the German pack never comes.
  WriteCatalogue("\"de\": {\"file\": \"packs/lang/de.pack\", \"size\": 100, \"keys\": [\"de\"]}");
  auto stalled = std::make_shared<plat::InProcessPackFetcher>(1);
  // The stalled pack is named by its full address, which must equal the content server URL from
  // SetUp followed by the file in the catalogue.
  stalled->Stall(_server->Url("/dl/") + "packs/lang/de.pack");
  plat::Assets::SetPackFetcher(stalled);
  // Matches the "3 s" expected in the log below; the two must be changed together.
  plat::Assets::SetDownloadStallTimeout(3);
  store->SetLanguageForInstructionForUserId(store->currentUserId, "de");
  // Without this check the test could pass for nothing: if the change to German had never begun,
  // the language would be French at the end as well.
  ASSERT_TRUE(store->IsWaitingForLanguageChange());
  plat::LogCapture log;
  loading->Show(SceneTransition::MainScenePath, false, false, true);
  // The fetcher runs inside this process, so stepping frames is enough and StepUntil's wait for
  // the server is not needed.
  ASSERT_TRUE(Rt().RunUntil([&] { return loading->CanQuitNow(); }, 2000));
  EXPECT_TRUE(log.Contains("no progress for 3 s"));
  // The stored preference and the active locale are separate, and both must go back; otherwise the
  // texts and the saved choice would disagree.
  EXPECT_EQ(PreferencesManager::GetLanguageForInstruction(0), "fr");
  ASSERT_NE(plat::Localization::SelectedLocale(), nullptr);
  EXPECT_EQ(plat::Localization::SelectedLocale()->code, "fr");
  EXPECT_TRUE(IsOpen(SceneTransition::MainScenePath));
}

}  // namespace
