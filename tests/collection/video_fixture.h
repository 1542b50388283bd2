#pragma once
// Shared set-up of the video players' and the tablet's tests: a launched preference store with
// one profile, the event channels, the audio manager with the shipped voices, the dinosaur
// world current with its target database loaded, and the clips the build generates. Header
// only; the scene under test is built by each test through the Build* functions.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/world_menu_definition.h"
#include "frame/audio/audio_manager.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip_provider.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/scene_manager.h"
#include "profiles/target_manager.h"
#include "tests/profiles/preferences_testing.h"

namespace videotest {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 50.0;

class VideoFixture : public prefstest::PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    store = Launch();
    ASSERT_NE(store, nullptr);
    user = store->currentUserId > 0 ? store->currentUserId : store->CreateNewUser();
    store->ChangeCurrentUser(user);
    plat::Assets::SetAudioFolder(plat::AudioClipProvider::DefaultFolder());
    plat::Object* persistent = plat::Object::Create("Persistent");
    persistent->DontDestroyOnLoad();
    persistent->AddComponent<SOManager>();
    persistent->AddComponent<AudioManager>();
    ChooseWorld(GameWorldID::dino);
    TargetManager* targets = TargetManager::Instance();
    ASSERT_TRUE(Rt().RunUntil([targets] { return targets->isLoaded(); }, 30));
    GameStateManager::Instance()->currentState = CurrentGameState::Jeu;
  }

  static void ChooseWorld(GameWorldID world) {
    auto entry = std::make_shared<WorldMenuDefinition>();
    entry->gameWorldID = world;
    GameStateManager::Instance()->SetCurrentWorldMenuDefinition(entry);
  }

  // Loads a scene holding one inactive overlay filled by `build`, then activates it as the game
  // scene does when it starts; returns the overlay.
  template <class Build>
  plat::Object* LoadOverlay(const std::string& name, Build build) {
    Rt().Scenes().Register(name + "Scene", [name, build](plat::Scene&) {
      plat::Object* overlay = plat::Object::Create(name);
      overlay->SetActive(false);
      build(overlay);
    });
    Rt().Scenes().LoadScene(name + "Scene");
    plat::Object* overlay = nullptr;
    for (plat::Object* root : Rt().Scenes().ActiveScene()->RootObjects())
      if (root->Name() == name) overlay = root;
    EXPECT_NE(overlay, nullptr);
    if (overlay != nullptr) overlay->SetActive(true);
    Step(2);
    return overlay;
  }

  void Step(int frames = 1) { Rt().StepFrames(frames, kFrame); }
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = 400) {
    return Rt().RunUntil(condition, maxFrames, kFrame);
  }

  fs::path DataFile(const std::string& name) const { return fs::path(plat::Paths::PersistentDataPath()) / name; }
  int VideoEntries(GameWorldID world) {
    return static_cast<int>(store->GetVideoListForWorld(world).size());
  }
  // The voices started since the journal was last cleared, in order.
  static std::vector<std::string> Voices() {
    std::vector<std::string> clips;
    for (const auto& r : plat::Audio::System()->Journal())
      if (r.groupName == "Voice") clips.push_back(r.clipName);
    return clips;
  }

  PreferencesManager* store = nullptr;
  int user = 0;
};

}  // namespace videotest
