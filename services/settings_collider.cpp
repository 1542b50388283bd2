/*
 * Passes the tap on to the scene transition; on closing, either a waiting language change or the
 * run state's flag is enough for a reload, and a missing store or state counts as no reason.
 */
#include "services/settings_collider.h"

#include "frame/core/game_state_manager.h"
#include "frame/scenes/scene_transition.h"
#include "profiles/preferences_manager.h"

void SettingsCollider::OnClicked(bool isOn) {
  SceneTransition* transition = SceneTransition::Instance();
  if (transition == nullptr) return;
  if (isOn) {
    transition->ShowSettings();
    return;
  }
  PreferencesManager* prefs = PreferencesManager::Instance();
  GameStateManager* state = GameStateManager::Instance();
  const bool isReload = (prefs != nullptr && prefs->IsWaitingForLanguageChange()) ||
                        (state != nullptr && state->isMainSceneNeedReload);
  transition->HideSettings(isReload, "");
}
