#pragma once
// ZubAdsManager: holds the studio's cross-promotion ads listed by the online parameters.
// Depends on frame/core/singleton.h, the ad record and the preference store's sink interface.
//
// Only the list that the online-parameters reader replaces is here so far; choosing, pacing and
// showing the ads build on it.

#include <memory>
#include <vector>

#include "common/zub_ads_params_on_line.h"
#include "frame/core/singleton.h"
#include "profiles/cross_promotion_sink.h"

// ---- for the preference store (includes) ----
#include "platform/runtime/player_prefs.h"
// ---- end of the preference store's includes ----

class ZubAdsManager : public Singleton<ZubAdsManager> {
 public:
  // Replaces the whole list (never stored; the next run asks the server again).
  void SetZubAdsFromParamsOnLine(std::vector<ZubAdsParamsOnLine> ads) { _zubAds = std::move(ads); }
  const std::vector<ZubAdsParamsOnLine>& GetZubAds() const { return _zubAds; }

  // ---- for the preference store (a profile's record is initialised) ----
  // Forgets the ads already shown: "zubAdsViewed" and "zubAdsCompleted" emptied,
  // "zubAdsPosInQueue" back to 0.
  void ResetZubAds() {
    plat::PlayerPrefs::SetString("zubAdsViewed", "");
    plat::PlayerPrefs::SetString("zubAdsCompleted", "");
    plat::PlayerPrefs::SetInt("zubAdsPosInQueue", 0);
  }
  // ---- end of the preference store's block ----

  // ---- for the settings' debug tab ----
  // Whether a priority ad is due, whether a normal pick finds one, and showing it. No ad is
  // ever shown by this build yet: both answers are no and showing only logs.
  bool isZubAdsAvailableForDisplayFirst() const { return false; }
  bool isZubAdsAvailableForDisplay() const { return false; }
  void ShowZubAds();
  // ---- end of the debug tab's block ----

  // What the application installs in the preference store: each call reaches the manager of the
  // moment (created on first use), so the store never includes this manager.
  static std::shared_ptr<CrossPromotionSink> PreferenceStoreSink();

 protected:
  // The list lasts the whole run, across scene loads.
  void Awake() override {
    _persistent = true;
    Singleton<ZubAdsManager>::Awake();
  }

 private:
  std::vector<ZubAdsParamsOnLine> _zubAds;
};
