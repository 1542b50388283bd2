/*
 * Binds each scene name or path to a function that fills the scene when it is loaded. Scenes
 * without a driver get a root object with SampleScene, and the main menu gets a component that
 * waits for the preferences. Both end by setting isNextSceneReady, which the loading screen waits
 * for before it fades out.
 */
#include "frame/scene_catalogue.h"

#include "frame/game_state_manager.h"
#include "frame/online_services_manager.h"
#include "frame/sample_scene.h"
#include "frame/scene_transition.h"
#include "frame/start_app.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene_manager.h"
#include "profiles/preferences_manager.h"

namespace {

// A scene whose driver comes later: a root object and the ready script.
void PlaceholderScene(plat::Scene& scene) {
  // The root takes the scene's own name, which lets one function serve many registrations.
  plat::Object* root = plat::Object::Create(scene.Name());
  root->AddComponent<SampleScene>();
}

// The main menu until its driver exists: the menu state, the preference store's start-up,
// then ready.
class MainScenePlaceholder : public plat::Component {
 protected:
  void Start() override {
    GameStateManager* state = GameStateManager::Instance();
    state->currentState = CurrentGameState::MenuPrincipal;
    // The menu is being loaded right now, so a pending reload request is fulfilled.
    state->isMainSceneNeedReload = false;
    StartRoutine(WaitForPreferences());
  }

 private:
  plat::Routine WaitForPreferences() {
    PreferencesManager* prefs = PreferencesManager::Instance();
    // A missing preferences manager ends the wait at once; otherwise the loading screen would stay
    // up for good.
    co_await plat::WaitUntil([prefs] { return !prefs || prefs->isPreferencesInitOk; });
    GameStateManager::Instance()->isNextSceneReady = true;
    plat::Log::Info("Menu principal prêt");
  }
};

}  // namespace

void RegisterScenes(plat::SceneManager& scenes) {
  scenes.Register(kStartScene, [](plat::Scene&) {
    plat::Object* root = plat::Object::Create("StartApp");
    root->AddComponent<StartApp>();
    root->AddComponent<OnlineServicesManager>();
  });
  scenes.Register(SceneTransition::MainScenePath, [](plat::Scene&) {
    plat::Object::Create("MainScene")->AddComponent<MainScenePlaceholder>();
  });
  // These scenes are registered under their full paths, the ones below under short names.
  for (const std::string& path : {SceneTransition::GameScenePath, SceneTransition::AlbumCarteScenePath,
                                  SceneTransition::AlbumPhotoScenePath})
    scenes.Register(path, PlaceholderScene);
  for (const char* name : {"EmptyScene", "Privacy", "SelectScene", "SettingsScene", "SelectUserScene", "ZubAdsScene"})
    scenes.Register(name, PlaceholderScene);
}
