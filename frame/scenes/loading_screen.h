#pragma once
// LoadingScreen (stand-in): the interface scene changes use. No scene carries it yet, so
// every change takes the direct path. Depends on singleton.h.

#include <memory>
#include <string>

#include "frame/core/singleton.h"

namespace plat {
class SceneOperation;
}

class LoadingScreen : public Singleton<LoadingScreen> {
 public:
  void Show(const std::string& sceneToLoad, bool isAppLaunch, bool isPlayAds, bool isWaitForHideBeforeNextCall);
  // True when no change started here is still loading (the game's quit button waits for it).
  bool CanQuitNow() const;

 private:
  std::shared_ptr<plat::SceneOperation> _loading;
};
