#pragma once
// LoadingScreen (stand-in): the interface scene changes use. No scene carries it yet, so
// every change takes the direct path. Depends on singleton.h.

#include <string>

#include "frame/singleton.h"

class LoadingScreen : public Singleton<LoadingScreen> {
 public:
  void Show(const std::string& sceneToLoad, bool isAppLaunch, bool isPlayAds, bool isWaitForHideBeforeNextCall);
};
