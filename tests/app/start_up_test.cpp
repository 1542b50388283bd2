#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/app_boot.h"
#include "frame/audio/audio_manager.h"
#include "frame/core/game_state_manager.h"
#include "app/load_before_scene.h"
#include "frame/core/localization_manager.h"
#include "app/persistent_objects.h"
#include "frame/scenes/saved_locale_selector.h"
#include "app/scene_catalogue.h"
#include "frame/scenes/loading_screen.h"
#include "frame/scenes/scene_transition.h"
#include "frame/core/so_manager.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/net/network_reachability.h"
#include "platform/runtime/device.h"
#include "platform/runtime/external_url.h"
#include "platform/runtime/localization.h"
#include "platform/assets/assets.h"
#include "platform/assets/in_process_pack_fetcher.h"
#include "platform/runtime/log.h"
#include "platform/runtime/online_services.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/input_field.h"
#include "profiles/file_manager.h"
#include "profiles/preferences_manager.h"
#include "services/gate/parental_control_manager.h"
#include "services/messages/message_manager.h"
#include "tests/app/fresh_app_fixture.h"
#include "tests/support/temp_dir.h"

using namespace plat;

namespace {

// A debug build: the log stays on once the preference store has started (the loading screen
// starts it at launch), so that the lines written after it can be read.
void KeepLogOn() {
  DeviceInfo info = Device::Info();
  info.isDebugBuild = true;
  Device::Set(info);
}

// The main menu is the active scene and has laid itself out.
bool IsMainMenuReady(Runtime& rt) {
  Scene* s = rt.Scenes().ActiveScene();
  return s && s->Path() == SceneTransition::MainScenePath && GameStateManager::Instance()->isNextSceneReady;
}

class StartUpTest : public FreshAppTest {
 protected:
  std::vector<std::string> OpenScenes(Runtime& rt) {
    std::vector<std::string> out;
    for (int i = 0; i < rt.Scenes().SceneCount(); ++i) out.push_back(rt.Scenes().GetSceneAt(i)->Name());
    return out;
  }
};

}  // namespace

TEST_F(StartUpTest, LaunchReachesTheMainMenuWithThePersistentBundle) {
  LogCapture log;
  KeepLogOn();
  Runtime rt;
  BootApplication(rt);
  ServePacksInProcess();
  // Through the loading screen: its fade-in, the language pack, at least 2 s.
  ASSERT_TRUE(rt.RunUntil([&] { return IsMainMenuReady(rt); }, 600));
  EXPECT_EQ(OpenScenes(rt), (std::vector<std::string>{"MainScene"}));
  Object* bundle = Object::Find("PersistentObjects");
  ASSERT_NE(bundle, nullptr);
  EXPECT_TRUE(bundle->GetScene()->IsPersistent());
  EXPECT_EQ(SOManager::Instance()->GetObject().Parent(), bundle);
  EXPECT_EQ(SceneTransition::Instance()->GetObject().Parent(), bundle);
  EXPECT_EQ(LocalizationManager::Instance()->GetNameTableName(), "Name_strings");
  rt.StepFrames(3);
  EXPECT_TRUE(log.Contains("Services en ligne initialisés (production)"));
  EXPECT_EQ(PlayerPrefs::GetString("selected-locale"), "en");
}

TEST_F(StartUpTest, ContentServerSchemeIsLoweredOnlyOnOldAndroid) {
  struct Case {
    RuntimePlatform platform;
    int sdk;
    const char* scheme;
  };
  for (Case c : {Case{RuntimePlatform::Android, 25, "http:"}, Case{RuntimePlatform::Android, 21, "http:"},
                 Case{RuntimePlatform::Android, 26, "https:"}, Case{RuntimePlatform::LinuxPlayer, 0, "https:"}}) {
    Runtime rt;
    RegisterPersistentObjects();
    PreferencesManager::domainURL = "https://content.example";
    DeviceInfo info;
    info.platform = c.platform;
    info.androidSdkLevel = c.sdk;
    Device::Set(info);
    LoadBeforeScene::LoadMain();
    EXPECT_EQ(PreferencesManager::domainURL, std::string(c.scheme) + "//content.example") << c.sdk;
  }
  // This machine is not Android: the real device facts never lower the scheme.
  Device::Reset();
  Runtime rt;
  PreferencesManager::domainURL = "https://content.example";
  LoadBeforeScene::LoadMain();
  EXPECT_EQ(PreferencesManager::domainURL, "https://content.example");
}

TEST_F(StartUpTest, DirectTransitionStopsEverySoundAndReplacesTheScenes) {
  Runtime rt;
  RegisterScenes(rt.Scenes());
  RegisterPersistentObjects();
  LoadBeforeScene::LoadMain();
  rt.Scenes().LoadScene(SceneTransition::MainScenePath);
  // The menu music (looped, on its own group) and an effect play under the main menu.
  AudioManager::PlaySound(AudioClip::Silent("test_menu_music", 1000, 1, 5000), nullptr, std::nullopt, true,
                          AudioManagerMixerGroup::AmbianceMenu);
  AudioManager::PlaySound(AudioClip::Silent("test_effect", 1000, 1, 5000));
  rt.StepFrames(2);
  const auto& journal = Audio::System()->Journal();
  auto started = [&](const std::string& clip) {
    return std::count_if(journal.begin(), journal.end(), [&](const AudioPlayRecord& r) { return r.clipName == clip; });
  };
  auto music = std::find_if(journal.begin(), journal.end(),
                            [](const AudioPlayRecord& r) { return r.clipName == "test_menu_music"; });
  ASSERT_NE(music, journal.end());
  EXPECT_EQ(music->groupName, "AmbianceMenu");
  ASSERT_TRUE(AudioManager::IsSoundPlayingByName("test_menu_music"));
  ASSERT_TRUE(AudioManager::IsSoundPlayingByName("test_effect"));

  SceneTransition::Instance()->Transition(SceneTransition::AlbumPhotoScenePath, false, true, false, false);
  // Stopped at once, the menu music too.
  EXPECT_FALSE(AudioManager::IsSoundPlayingByName("test_menu_music"));
  EXPECT_FALSE(AudioManager::IsSoundPlayingByName("test_effect"));
  rt.StepFrames(5);
  EXPECT_EQ(OpenScenes(rt), (std::vector<std::string>{"AlbumPhotoScene"}));
  EXPECT_FALSE(AudioManager::IsSoundPlayingByName("test_menu_music"));
  EXPECT_EQ(started("test_menu_music"), 1) << "nothing started it again";
}

TEST_F(StartUpTest, SettingsOverlayOpensOnceAndItsReloadTarget) {
  Runtime rt;
  RegisterScenes(rt.Scenes());
  RegisterPersistentObjects();
  LoadBeforeScene::LoadMain();
  SceneTransition* t = SceneTransition::Instance();

  // Only one scene open: the reload goes to "SelectScene".
  rt.Scenes().LoadScene("SettingsScene");
  t->ShowSettings();
  t->HideSettings(true, "");
  // The reload goes through the loading screen.
  EXPECT_TRUE(rt.RunUntil([&] { return OpenScenes(rt) == std::vector<std::string>{"SelectScene"}; }, 600));
  EXPECT_TRUE(rt.RunUntil([] { return LoadingScreen::Instance()->CanQuitNow(); }, 600));

  // The main menu under the overlay: the reload goes to its scene name.
  rt.Scenes().LoadScene(SceneTransition::MainScenePath);
  t->ShowSettings();
  t->ShowSettings();  // ignored while open
  rt.StepFrames(5);
  EXPECT_EQ(OpenScenes(rt), (std::vector<std::string>{"MainScene", "SettingsScene"}));
  EXPECT_TRUE(t->IsSettingsInterfaceLoaded());
  t->HideSettings(true, "");
  EXPECT_TRUE(rt.RunUntil([&] { return OpenScenes(rt) == std::vector<std::string>{"MainScene"}; }, 600));
  EXPECT_TRUE(rt.RunUntil([] { return LoadingScreen::Instance()->CanQuitNow(); }, 600));

  // Without reload the overlay alone goes.
  t->ShowSettings();
  rt.StepFrames(5);
  t->HideSettings(false, "");
  rt.StepFrames(2);
  EXPECT_EQ(OpenScenes(rt), (std::vector<std::string>{"MainScene"}));
  EXPECT_FALSE(t->IsSettingsInterfaceLoaded());
}

TEST_F(StartUpTest, ProfilePickerIsLoadedOnTopOnlyOnce) {
  Runtime rt;
  RegisterScenes(rt.Scenes());
  RegisterPersistentObjects();
  LoadBeforeScene::LoadMain();
  rt.Scenes().LoadScene(SceneTransition::MainScenePath);
  auto channel = SOManager::Channel<VoidGameEvent>("OnDisplaySelectUser");
  ASSERT_NE(channel, nullptr);
  channel->Raise();
  channel->Raise();  // same frame, still loading
  rt.StepFrames(5);
  channel->Raise();  // open
  rt.StepFrames(5);
  EXPECT_EQ(OpenScenes(rt), (std::vector<std::string>{"MainScene", "SelectUserScene"}));
}

TEST_F(StartUpTest, StartUpLocale) {
  struct Case {
    const char* stored;  // nullptr: no key
    const char* deviceLanguage;
    const char* expected;  // nullptr: no locale, the next selector decides
  };
  const Case cases[] = {
      {"fr", "German", "fr"},
      {"", "German", "de"},  // an empty stored value counts as absent
      {nullptr, "ChineseTraditional", "zh-Hans"},
      {nullptr, "Chinese", "zh-Hans"},
      {nullptr, "ChineseSimplified", "zh-Hans"},
      {nullptr, "Unknown", nullptr},
      {nullptr, "Japanese", "ja"},
  };
  ConfigureLocalization();
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetString("selected-locale", c.stored);
    DeviceInfo info;
    info.systemLanguage = c.deviceLanguage;
    Device::Set(info);
    SavedLocaleSelector selector;
    const Locale* locale = selector.GetStartupLocale(Localization::AvailableLocales());
    if (!c.expected) {
      EXPECT_EQ(locale, nullptr) << c.deviceLanguage;
      continue;
    }
    ASSERT_NE(locale, nullptr) << c.deviceLanguage;
    EXPECT_EQ(locale->code, c.expected) << c.deviceLanguage;
  }
}

TEST_F(StartUpTest, ChosenLocaleIsStoredOnceTheSystemHasStarted) {
  Runtime rt;
  ConfigureLocalization();
  DeviceInfo info;
  info.systemLanguage = "Unknown";
  Device::Set(info);
  auto op = Localization::InitializationOperation();
  rt.RunUntil([&] { return op->IsDone(); }, 10);
  EXPECT_EQ(Localization::SelectedLocale()->code, "en");  // the fallback selector decided
  EXPECT_EQ(PlayerPrefs::GetString("selected-locale"), "en");
}

TEST_F(StartUpTest, OnlineServicesFailureIsOnlyLogged) {
  LogCapture log;
  KeepLogOn();
  Runtime rt;
  OnlineServices::SetNextFailure("no network");
  BootApplication(rt);
  ServePacksInProcess();
  rt.StepFrames(10);
  EXPECT_TRUE(log.Contains("Services en ligne non initialisés : no network"));
  EXPECT_TRUE(rt.RunUntil([&] { return rt.Scenes().GetSceneByName("MainScene") != nullptr; }, 600));
}

// The main menu carries the rating manager: with the stored threshold below the games played,
// the rating window opens over the menu 6 s after it starts; its button asks the parental gate,
// and the right answer opens the store's review page of this app.
TEST_F(StartUpTest, TheRatingPromptOpensOverTheMenuAndReachesTheStoreThroughTheGate) {
  PlayerPrefs::SetInt("numMissionForNextAskForRate", -1);
  ExternalUrl::ClearOpened();
  Runtime rt;
  BootApplication(rt);
  ServePacksInProcess();
  ASSERT_TRUE(rt.RunUntil([&] { return IsMainMenuReady(rt); }, 600));
  auto managers = rt.FindObjectsOfType<MessageManager>();
  ASSERT_EQ(managers.size(), 1u);
  MessageManager* messages = managers.front();
  ASSERT_TRUE(rt.RunUntil([&] { return messages->IsOpen(); }, 600));
  EXPECT_TRUE(messages->_FenetreAskForRateGO->ActiveSelf());

  plat::Object* rate = messages->_FenetreAskForRateGO->FindChild("BtRateGame");
  ASSERT_NE(rate, nullptr);
  rate->GetComponent<plat::Button>()->onClick.Raise();
  auto gates = rt.FindObjectsOfType<ParentalControlManager>();
  ASSERT_EQ(gates.size(), 1u);
  ParentalControlManager* gate = gates.front();
  ASSERT_TRUE(gate->IsOpen());
  EXPECT_TRUE(ExternalUrl::Opened().empty()) << "nothing opens before the gate is passed";
  gate->_input->SetText(std::to_string(gate->_result));
  gate->CheckResult();
  rt.StepFrames(20);
  EXPECT_FALSE(gate->IsOpen());
  EXPECT_EQ(ExternalUrl::Opened(), std::vector<std::string>{"market://details?id=com.orvane.brisko2dino"});
  EXPECT_FALSE(PreferencesManager::IsNeedAskForRate()) << "never asked again";
}

TEST_F(StartUpTest, AFirstLaunchWithoutTheNetworkKeepsTheDevicesLanguageAndTriesItsPackAgain) {
  DeviceInfo info = Device::Info();
  info.systemLanguage = "French";
  Device::Set(info);
  Runtime rt;
  BootApplication(rt);
  // No content server answers: every pack fails.
  auto fetcher = std::make_shared<plat::InProcessPackFetcher>(2);
  plat::Assets::SetPackFetcher(fetcher);
  auto menuReady = [&] { return IsMainMenuReady(rt) && !LoadingScreen::Instance()->IsShowLaunched(); };
  // Through the loading screen, the failed pack and its error message.
  ASSERT_TRUE(rt.RunUntil(menuReady, 2000));
  PreferencesManager* store = PreferencesManager::Instance();
  ASSERT_NE(store, nullptr);
  EXPECT_GE(fetcher->FetchCount(), 1);
  EXPECT_EQ(store->GetLanguageForInstruction(0), "fr");
  EXPECT_EQ(Localization::SelectedLocale()->code, "fr");
  EXPECT_TRUE(store->IsWaitingForLanguageChange());

  // A scene change still without the network: the language stays again.
  const int fetches = fetcher->FetchCount();
  SceneTransition::Instance()->Transition(SceneTransition::MainScenePath, false, false, false, true);
  rt.StepFrames(5);
  ASSERT_TRUE(rt.RunUntil(menuReady, 2000));
  EXPECT_GT(fetcher->FetchCount(), fetches);
  EXPECT_EQ(store->GetLanguageForInstruction(0), "fr");
  EXPECT_TRUE(store->IsWaitingForLanguageChange());

  // The network is back: the next change fetches the pack, and the waiting ends.
  fetcher->ServeFolder(PreferencesManagerBase::GetContentServerRoot(), plat::Paths::ContentPath() + "/server");
  SceneTransition::Instance()->Transition(SceneTransition::MainScenePath, false, false, false, true);
  rt.StepFrames(5);
  ASSERT_TRUE(rt.RunUntil(menuReady, 2000));
  EXPECT_EQ(store->GetLanguageForInstruction(0), "fr");
  EXPECT_EQ(Localization::SelectedLocale()->code, "fr");
  EXPECT_FALSE(store->IsWaitingForLanguageChange());
  auto size = plat::Assets::GetDownloadSizeAsync("fr");
  rt.StepFrames(1);
  EXPECT_EQ(size->Result(), 0);  // cached
  const SaveGamePtr saved = FileManager::Instance()->Load(PreferencesManagerBase::SaveFileName(store->currentUserId));
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->languageForInstruction, "fr");
}

// At first start the main menu shows no blank box: every plain picture without a drawing that
// is on screen (in a shown canvas, mostly opaque, larger than a small mark) is listed here.
TEST_F(StartUpTest, AtFirstStartTheMainMenuShowsNoBlankBox) {
  KeepLogOn();
  Runtime rt;
  BootApplication(rt);
  ServePacksInProcess();
  ASSERT_TRUE(rt.RunUntil([&] { return IsMainMenuReady(rt); }, 600));
  rt.StepFrames(240);  // the guide's greeting and its bubble
  std::vector<std::string> blank;
  for (UiImage* image : rt.FindObjectsOfType<UiImage>()) {
    Object& o = image->GetObject();
    Canvas* canvas = Canvas::Of(o);
    if (!o.ActiveInHierarchy() || !image->Enabled() || image->sprite || image->color.a < 0.5f) continue;
    if (canvas == nullptr || !canvas->Enabled()) continue;
    const RectTransform* rect = o.GetComponent<RectTransform>();
    if (rect == nullptr) continue;
    const auto corners = rect->WorldCorners();
    const float w = std::abs(corners[2].x - corners[0].x), h = std::abs(corners[2].y - corners[0].y);
    if (w * h < 400.0f) continue;  // a mark, not a box
    // On the screen: inside its canvas's own rectangle (a hidden bubble is parked far outside).
    const RectTransform* screen = canvas->GetObject().GetComponent<RectTransform>();
    if (screen != nullptr) {
      const auto s = screen->WorldCorners();
      const float x0 = std::min(s[0].x, s[2].x), x1 = std::max(s[0].x, s[2].x);
      const float y0 = std::min(s[0].y, s[2].y), y1 = std::max(s[0].y, s[2].y);
      const float cx = (corners[0].x + corners[2].x) * 0.5f, cy = (corners[0].y + corners[2].y) * 0.5f;
      if (cx < x0 || cx > x1 || cy < y0 || cy > y1) continue;
    }
    blank.push_back(o.Name());
  }
  EXPECT_EQ(blank, std::vector<std::string>{});
}
