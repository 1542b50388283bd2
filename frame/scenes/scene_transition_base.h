#pragma once
// SceneTransitionBase: the one operation through which every screen changes scene. Depends on
// singleton.h, the loading screen and the audio manager (the direct path stops every sound).

#include <string>

#include "frame/core/singleton.h"

class SceneTransitionBase : public Singleton<SceneTransitionBase> {
 public:
  // sceneToTransitionTo: a scene path or short name. isAppLaunch: the first change of the run.
  // isForceDirectLoad: skip the loading screen. isPlayAds: an interstitial during the change.
  // isWaitForHideBeforeNextCall: void while another change is already running.
  virtual void Transition(const std::string& sceneToTransitionTo, bool isAppLaunch, bool isForceDirectLoad,
                          bool isPlayAds, bool isWaitForHideBeforeNextCall);
};
