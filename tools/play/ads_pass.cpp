/*
 * Prepares the ad network's start before the first frame, then closes interstitials while the play
 * runs. Offline, only the reachability override is set; with a server, the probe address and wider
 * time limits follow. Frame is a small state machine polled before each frame: it notes the
 * overlay appearing, taps the unlocked button once and counts the closing when the overlay is
 * gone.
 */
#include "tools/play/ads_pass.h"

#include <iostream>

#include "platform/input/touch_input.h"
#include "platform/net/network_reachability.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "services/ads_manager.h"
#include "services/zub_ads_manager.h"

void ConfigureAdsForPlay(bool isOffline, const std::string& serverBaseUrl) {
  plat::NetworkReachability::SetOverride(isOffline ? plat::InternetReachability::NotReachable
                                                   : plat::InternetReachability::ReachableViaLocalAreaNetwork);
  if (isOffline) return;
  AdsManager* ads = AdsManager::Instance();
  if (ads == nullptr) return;
  ads->_urlsForNetworkTests = {serverBaseUrl + "/pages/help.html"};
  // Headless, the clock runs far ahead of real time while the game waits: the start-up's own
  // limits are widened so that the server's answers (bounded by the HTTP limits) come first.
  ads->_probeTimeoutSeconds = 600;
  ads->_initTimeoutSeconds = 600;
}

bool InterstitialCloser::IsUp() {
  // Instance is asked for only when a manager is live; without one, no overlay is up.
  ZubAdsManager* zubAds = ZubAdsManager::IsInstanceLive() ? ZubAdsManager::Instance() : nullptr;
  return zubAds != nullptr && zubAds->IsAdsEnded();
}

bool InterstitialCloser::Frame() {
  const bool isUp = IsUp();
  if (!isUp) {
    // Up at the last call and gone now: one closing is counted per showing.
    if (_isUp) {
      _isUp = false;
      ++_closed;
      std::cout << "play: interstitial closed; time scale " << plat::Time::TimeScale() << ", sound "
                << (_runtime.AudioPaused() ? "paused" : "on") << "\n";
    }
    return false;
  }
  if (!_isUp) {
    _isUp = true;
    _isTapped = false;
    std::cout << "play: interstitial shown\n";
  }
  if (_waitFrames > 0) {
    --_waitFrames;
    return true;
  }
  if (_isTapped) return true;
  for (plat::Button* button : _runtime.FindObjectsOfType<plat::Button>()) {
    // A locked button is passed over and looked for again on a later frame.
    if (button->GetObject().Name() != "ZubAdsBtClose" || !button->interactable) continue;
    plat::RectTransform* rect = button->GetObject().GetComponent<plat::RectTransform>();
    if (rect == nullptr) continue;
    rect->Sync();
    const auto corners = rect->WorldCorners();
    // Corners 0 and 2 are opposite, so their mean is the centre: (100, 40) and (300, 80) give
    // (200, 60).
    const plat::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    std::cout << "play: the close button is unlocked: tap it\n";
    if (plat::TouchInput* touch = plat::TouchInput::Current()) touch->Tap(centre);
    _isTapped = true;
    _waitFrames = 10;
    break;
  }
  return true;
}
