// The profile picker and the settings over the real main menu, as the app boots them: a launch
// with two profiles shows the picker, a finger on a slot hands the profile over, the settings
// (opened as a debug build opens them without the parental gate) rename it, and the close
// reloads the menu, whose picker then shows the new name on its corner icon.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/app_boot.h"
#include "frame/core/game_state_manager.h"
#include "frame/scenes/loading_screen.h"
#include "frame/scenes/scene_transition.h"
#include "menus/select_user/select_user_scene.h"
#include "menus/settings/flag_drag_and_drop.h"
#include "menus/settings/settings_language_for_name_manager.h"
#include "platform/assets/assets.h"
#include "platform/assets/in_process_pack_fetcher.h"
#include "platform/input/device_input.h"
#include "platform/input/touch_input.h"
#include "platform/net/network_reachability.h"
#include "platform/runtime/device.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "profiles/file_manager.h"
#include "profiles/preferences_manager.h"
#include "services/settings_collider.h"
#include "tests/support/temp_dir.h"

namespace {

class ProfilesAndSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Paths::SetPersistentDataPath(dir.Str());
    plat::PlayerPrefs::SetStoragePath(dir.Str() + "/prefs.json");
    plat::DeviceInfo info = plat::Device::Info();
    info.isDebugBuild = true;
    plat::Device::Set(info);
    // No way out: the advertising manager's connectivity probe answers at once, without the network.
    plat::NetworkReachability::SetOverride(plat::InternetReachability::NotReachable);
  }
  void TearDown() override {
    plat::NetworkReachability::SetOverride(std::nullopt);
    plat::Device::Reset();
    plat::Localization::Reset();
  }
  // A start of the app, up to the main menu laid out.
  void Boot(plat::Runtime& rt) {
    BootApplication(rt);
    auto fetcher = std::make_shared<plat::InProcessPackFetcher>(2);
    fetcher->ServeFolder(PreferencesManagerBase::GetContentServerRoot(), plat::Paths::ContentPath() + "/server");
    plat::Assets::SetPackFetcher(fetcher);
    ASSERT_TRUE(rt.RunUntil(
        [&] {
          plat::Scene* s = rt.Scenes().ActiveScene();
          return s && s->Path() == SceneTransition::MainScenePath && GameStateManager::Instance()->isNextSceneReady;
        },
        900));
    // The loading screen's fade-out ends before a finger reaches the menu.
    ASSERT_TRUE(rt.RunUntil([] { return LoadingScreen::Instance()->CanQuitNow(); }, 600));
  }
  bool IsOpen(plat::Runtime& rt, const std::string& name) {
    for (int i = 0; i < rt.Scenes().SceneCount(); ++i)
      if (rt.Scenes().GetSceneAt(i)->Name() == name) return true;
    return false;
  }
  void Tap(plat::Runtime& rt, const std::string& name) {
    plat::Object* o = plat::Object::Find(name);
    ASSERT_NE(o, nullptr) << name;
    auto* rect = o->GetComponent<plat::RectTransform>();
    rect->Sync();
    const auto c = rect->WorldCorners();
    plat::TouchInput::Current()->Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    rt.StepFrames(2);
  }

  testsupport::TempDir dir;
};

TEST_F(ProfilesAndSettingsTest, PickThenRenameThroughTheSettingsAndFindItOnThePicker) {
  int32_t two = 0;
  {
    plat::Runtime first;
    Boot(first);
    two = PreferencesManager::Instance()->CreateNewUser();
    PreferencesManager::Instance()->SavePreferences();
  }
  plat::Runtime rt;
  Boot(rt);
  ASSERT_TRUE(rt.RunUntil([&] { return IsOpen(rt, "SelectUserScene"); }, 60));
  rt.StepFrames(3);
  Tap(rt, "SelectUserSlot1");
  rt.StepFrames(170);  // the 2.5 s hand-over
  PreferencesManager* prefs = PreferencesManager::Instance();
  EXPECT_EQ(prefs->currentUserId, two);
  EXPECT_TRUE(GameStateManager::Instance()->isUserWasSelected);

  plat::Object::Create("SettingsOpener")->AddComponent<SettingsCollider>()->OnClicked(true);
  ASSERT_TRUE(rt.RunUntil([] { return GameStateManager::Instance()->isSettingsUsersLoaded; }, 60));
  rt.StepFrames(2);
  Tap(rt, "UserSlot1");
  Tap(rt, "PlayerNameInput");
  plat::DeviceInput::Current()->TypeText("Tom");
  rt.StepFrames(1);
  plat::DeviceInput::Current()->PressKey(plat::Key::Return);
  rt.StepFrames(1);
  Tap(rt, "SettingsBtClose");
  ASSERT_TRUE(rt.RunUntil(
      [&] {
        return !IsOpen(rt, "SettingsScene") && IsOpen(rt, "SelectUserScene") &&
               GameStateManager::Instance()->isNextSceneReady;
      },
      900));
  rt.StepFrames(5);
  EXPECT_EQ(FileManager::Instance()->Load(PreferencesManagerBase::SaveFileName(two))->playerName, "Tom");
  plat::Object* icon = plat::Object::Find("SelectUserCurrentIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetComponentInChildren<plat::TextLabel>()->text, "Tom");
  EXPECT_EQ(prefs->currentUserId, two);
}

// The instruction language switched from the settings' grid: the close reloads the menu through
// the loading screen, which downloads the language's pack; when the download fails, the
// language goes back to the one before.
TEST_F(ProfilesAndSettingsTest, AnInstructionLanguageFromTheGridDownloadsItsPackOrRollsBack) {
  struct Case {
    bool isServed;
    const char* code;  // a language whose pack is not on the device yet
  };
  for (Case k : {Case{true, "de"}, Case{false, "es"}}) {
    const bool isServed = k.isServed;
    const std::string code = k.code;
    SCOPED_TRACE(isServed ? "pack served" : "pack missing");
    plat::Runtime rt;
    Boot(rt);
    PreferencesManager* prefs = PreferencesManager::Instance();
    const std::string before = prefs->GetLanguageForInstruction(0);
    if (!isServed) plat::Assets::SetPackFetcher(std::make_shared<plat::InProcessPackFetcher>(2));
    plat::Object::Create("SettingsOpener")->AddComponent<SettingsCollider>()->OnClicked(true);
    ASSERT_TRUE(rt.RunUntil([] { return GameStateManager::Instance()->isSettingsUsersLoaded; }, 60));
    rt.StepFrames(2);
    Tap(rt, "SettingsTab1");
    ASSERT_TRUE(rt.RunUntil([] { return plat::Object::Find("FlagsForInstruction") != nullptr; }, 60));
    ASSERT_TRUE(rt.RunUntil(
        [] {
          plat::Object* grid = plat::Object::Find("FlagsForInstruction");
          return grid != nullptr && grid->GetComponent<SettingsLanguageForNameManager>()->IsInitOk();
        },
        120));
    SettingsLanguageForNameManager* grid =
        plat::Object::Find("FlagsForInstruction")->GetComponent<SettingsLanguageForNameManager>();
    const std::vector<std::string>& missing = grid->LanguagesNotDownloaded();
    ASSERT_NE(std::find(missing.begin(), missing.end(), code), missing.end());
    FlagDragAndDrop* de = nullptr;
    for (FlagDragAndDrop* tile : grid->Tiles())
      if (tile->GetLanguageCode() == code) de = tile;
    ASSERT_NE(de, nullptr);
    auto* rect = de->GetObject().GetComponent<plat::RectTransform>();
    rect->Sync();
    const auto c = rect->WorldCorners();
    plat::TouchInput::Current()->Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    rt.StepFrames(3);
    ASSERT_TRUE(rt.RunUntil(
        [&] {
          return !IsOpen(rt, "SettingsScene") && IsOpen(rt, "MainScene") && LoadingScreen::Instance()->CanQuitNow();
        },
        1500));
    EXPECT_EQ(prefs->GetLanguageForInstruction(0), isServed ? code : before);
    EXPECT_EQ(FileManager::Instance()->Load(PreferencesManagerBase::SaveFileName(prefs->currentUserId))
                  ->languageForInstruction,
              isServed ? code : before);
    auto size = plat::Assets::GetDownloadSizeAsync(code);
    rt.StepFrames(2);
    EXPECT_EQ(size->Result() == 0, isServed);
  }
}

}  // namespace
