#pragma once
// AdsManager: the ad-mediation manager. Depends on frame/core/singleton.h, the preference store
// and the loading screen's advertising interface, which LoadingScreenSide() implements over the
// manager of the moment.
//
// This build has no ad network yet: advertising is never enabled (no interstitial, no banner),
// its start-up ends once the preference store has started, as the real one's does with or
// without a network, so that no scene change waits for it; the settings' debug tab entry says
// so in the log.

#include <memory>

#include "frame/core/singleton.h"
#include "frame/scenes/loading_screen_advertising.h"
#include "platform/runtime/routine.h"

class AdsManager : public Singleton<AdsManager> {
 public:
  AdsManager() { _persistent = true; }

  // Start-up of advertising ended (with or without success).
  bool _initialized = false;
  // Writes the "[AdsManager] " log lines.
  bool _isDebug = false;

  bool IsAdsEnabled() const { return false; }
  // True when an interstitial was shown.
  bool InterstitialAd(AdsTransitionType transitionType);
  bool IsAdsEnded() const { return true; }
  // True when a banner shows.
  bool ShowBanner() { return false; }
  void HideBanner() {}
  // True when an ad consumed the back key.
  bool OnBtBackClick() { return false; }
  // Opens the ad network's test suite.
  void DebugTool();

  // What the application installs in the loading screen.
  static std::shared_ptr<LoadingScreenAdvertising> LoadingScreenSide();

 protected:
  void Start() override;

 private:
  plat::Routine WaitForPreferences();
};
