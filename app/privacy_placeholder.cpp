/*
 * Reports its scene ready, waits until the loading screen can quit, then marks the privacy notice
 * as no longer due and asks once for the main scene.
 */
#include "app/privacy_placeholder.h"

#include "frame/core/game_state_manager.h"
#include "frame/scenes/loading_screen.h"
#include "frame/scenes/scene_transition.h"
#include "platform/runtime/log.h"
#include "profiles/preferences_manager_base.h"

void PrivacyPlaceholder::Start() {
  if (GameStateManager* state = GameStateManager::Instance()) state->isNextSceneReady = true;
}

void PrivacyPlaceholder::Update() {
  // The change that brought the scene in ends first; the next one is asked for afterwards.
  if (_isLeaving || (LoadingScreen::IsInstanceLive() && !LoadingScreen::Instance()->CanQuitNow())) return;
  // Set before the transition is asked for: Update keeps running while the scene leaves and would
  // ask again at each frame.
  _isLeaving = true;
  plat::Log::Warning("Remarque: l'avis de confidentialité n'est pas encore construit : considéré comme lu");
  PreferencesManagerBase::SetNeedDisplayPrivacy(false);
  if (SceneTransition* transition = SceneTransition::Instance())
    transition->Transition(SceneTransition::MainScenePath, false, false, false, true);
}
