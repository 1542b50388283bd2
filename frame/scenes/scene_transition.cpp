/*
 * Forwards scene changes to the base and loads two overlay scenes additively, so the scene below
 * stays loaded. Settings are guarded by a flag, the profile picker by asking the runtime which
 * scenes are present or loading. The picker opens through an event channel fetched in OnAwake and
 * listened to only while enabled.
 */
#include "frame/scenes/scene_transition.h"

#include "frame/core/so_manager.h"

void SceneTransition::OnAwake() {
  if (SOManager* manager = SOManager::Instance()) {
    _SODB = manager->GetSODB();
    _OnDisplaySelectUser = _SODB->GetAs<VoidGameEvent>("OnDisplaySelectUser");
  }
}

void SceneTransition::OnEnable() {
  if (_OnDisplaySelectUser) _OnDisplaySelectUser->AddListener(this, &SceneTransition::OnDisplaySelectUser);
}

void SceneTransition::OnDisable() {
  if (_OnDisplaySelectUser) _OnDisplaySelectUser->RemoveListener(this, &SceneTransition::OnDisplaySelectUser);
}

void SceneTransition::Transition(const std::string& sceneToTransitionTo, bool isAppLaunch, bool isForceDirectLoad,
                                 bool isPlayAds, bool isWaitForHideBeforeNextCall) {
  SceneTransitionBase::Transition(sceneToTransitionTo, isAppLaunch, isForceDirectLoad, isPlayAds,
                                  isWaitForHideBeforeNextCall);
}

void SceneTransition::ShowSettings() {
  if (_isSettingsInterfaceLoaded) return;
  // Set before the asynchronous load ends, so a second call in the meantime does not load the
  // scene twice.
  _isSettingsInterfaceLoaded = true;
  plat::Runtime::Current().Scenes().LoadSceneAsync("SettingsScene", plat::LoadSceneMode::Additive);
}

void SceneTransition::HideSettings(bool isReload, std::string sceneToReload) {
  _isSettingsInterfaceLoaded = false;
  auto& scenes = plat::Runtime::Current().Scenes();
  if (!isReload) {
    scenes.UnloadSceneAsync("SettingsScene");
    return;
  }
  // With no name given, the scene at index 0 is reloaded when an overlay is also loaded: MainScene
  // plus SettingsScene gives MainScene. A single loaded scene gives SelectScene.
  if (sceneToReload.empty()) sceneToReload = scenes.SceneCount() > 1 ? scenes.GetSceneAt(0)->Name() : "SelectScene";
  Transition(sceneToReload, false, false, false, true);
}

void SceneTransition::OnDisplaySelectUser() {
  auto& scenes = plat::Runtime::Current().Scenes();
  for (int i = 0; i < scenes.SceneCount(); ++i)
    if (scenes.GetSceneAt(i)->Name() == "SelectUserScene") return;
  if (scenes.IsLoading("SelectUserScene")) return;  // a second raise in the same frame
  scenes.LoadSceneAsync("SelectUserScene", plat::LoadSceneMode::Additive);
}
