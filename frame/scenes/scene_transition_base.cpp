#include "frame/scenes/scene_transition_base.h"

#include "frame/audio/audio_manager.h"
#include "frame/scenes/loading_screen.h"

void SceneTransitionBase::Transition(const std::string& sceneToTransitionTo, bool isAppLaunch,
                                     bool isForceDirectLoad, bool isPlayAds, bool isWaitForHideBeforeNextCall) {
  if (LoadingScreen::IsInstanceExist() && !isForceDirectLoad) {
    LoadingScreen::Instance()->Show(sceneToTransitionTo, isAppLaunch, isPlayAds, isWaitForHideBeforeNextCall);
    return;
  }
  AudioManager::StopAllSounds(false, false);
  // The menu music went with the rest: the next change to the menu starts it again.
  if (LoadingScreen::IsInstanceExist()) LoadingScreen::Instance()->OnAllSoundsStopped();
  plat::Runtime::Current().Scenes().LoadSceneAsync(sceneToTransitionTo, plat::LoadSceneMode::Single);
}
