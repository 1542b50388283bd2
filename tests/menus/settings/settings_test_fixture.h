#pragma once
// Test fixture of the settings overlay: the preference store's fixture, the channels and the
// scene transitions kept across loads, a plain scene under the overlay, and the overlay opened
// as the app opens it. Fingers press the overlay's elements where the screen shows them.
// Header only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/scenes/scene_transition.h"
#include "menus/settings/flag_drag_and_drop.h"
#include "menus/settings/settings_language_for_name_manager.h"
#include "menus/settings/settings_scene_builder.h"
#include "menus/settings/settings_user_manager.h"
#include "platform/input/touch_input.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "tests/menus/settings/flag_grid_testing.h"
#include "tests/profiles/preferences_testing.h"

namespace settingstest {

class SettingsTest : public prefstest::PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    store = Launch();
    ASSERT_NE(store, nullptr);
    plat::Object* bundle = plat::Object::Create("PersistentObjects");
    bundle->DontDestroyOnLoad();
    bundle->AddComponent<SOManager>();
    bundle->AddComponent<SceneTransition>();
    Rt().Scenes().Register("Below", [](plat::Scene&) { plat::Object::Create("Below"); });
    Rt().Scenes().Register("SettingsScene", [](plat::Scene&) { SettingsSceneBuilder::Build(); });
    Rt().Scenes().LoadScene("Below");
    Rt().StepFrames(1);
  }

  // Opens the overlay and waits until the profile editor has loaded.
  void Open() {
    SceneTransition::Instance()->ShowSettings();
    ASSERT_TRUE(Rt().RunUntil([] { return GameStateManager::Instance()->isSettingsUsersLoaded; }, 30));
    Rt().StepFrames(1);  // the tabs' first frame
    editor = Rt().FindObjectsOfType<SettingsUserManager>().front();
  }
  bool IsOverlayOpen() {
    auto& scenes = Rt().Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i)
      if (scenes.GetSceneAt(i)->Name() == "SettingsScene") return true;
    return false;
  }

  static plat::Vector2 Centre(plat::Object* o) {
    auto* rect = o->GetComponent<plat::RectTransform>();
    rect->Sync();
    const auto corners = rect->WorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  // A tap on the element of that name, then two frames.
  void TapOn(const std::string& name) {
    plat::Object* o = plat::Object::Find(name);
    ASSERT_NE(o, nullptr) << name;
    plat::TouchInput::Current()->Tap(Centre(o));
    Rt().StepFrames(2);
  }
  // A finger pressing `from`, moving onto `to` and lifting there.
  void Drag(plat::Object* from, plat::Object* to) {
    plat::TouchInput& touch = *plat::TouchInput::Current();
    const plat::Vector2 a = Centre(from);
    const plat::Vector2 b = Centre(to);
    touch.FingerDown(0, a);
    Rt().StepFrames(1);
    for (int step = 1; step <= 4; ++step) {
      touch.FingerMove(0, a + (b - a) * (static_cast<float>(step) / 4.0f));
      Rt().StepFrames(1);
    }
    touch.FingerUp(0, b);
    Rt().StepFrames(2);
  }

  SettingsLanguageForNameManager* Grid(bool isForName) {
    plat::Object* o = plat::Object::Find(isForName ? "FlagsForName" : "FlagsForInstruction");
    return o ? o->GetComponent<SettingsLanguageForNameManager>() : nullptr;
  }
  static std::vector<std::string> Codes(const SettingsLanguageForNameManager& grid) { return flaggridtest::Codes(grid); }
  static FlagDragAndDrop* TileOf(const SettingsLanguageForNameManager& grid, const std::string& code) {
    return flaggridtest::TileOf(grid, code);
  }

  PreferencesManager* store = nullptr;
  SettingsUserManager* editor = nullptr;
};

}  // namespace settingstest
