#pragma once
// AdsManager: the ad-mediation manager. It starts the ad network once the preference store is
// ready, advertising is allowed and the connectivity probe has reached the internet; it owns the
// banner, the interstitial and the rewarded video, paces interstitials (the network's or the
// studio's own cross-promotion ads) by kind of scene change, and answers the loading screen.
// Depends on frame/core/singleton.h, the event channels, the platform's ad network, the
// preference store, the connectivity probe, the cross-promotion manager and the usage hook.
//
// Both start-up waits have a time limit on real time: a probe that never answers, or a network
// whose start never reports, ends the start-up without advertising, so no scene change waits
// for ever.

#include <memory>
#include <string>
#include <vector>

#include "frame/core/game_event.h"
#include "frame/core/singleton.h"
#include "frame/scenes/loading_screen_advertising.h"
#include "platform/ads/ad_network.h"
#include "platform/runtime/routine.h"

// The kind of scene change asking for an interstitial.
enum class AdsManagerTransitionType { Mission = 0, Album = 1, AR = 2 };

class AdsManager : public Singleton<AdsManager> {
 public:
  // ---- settings ----
  float _minTimeBetweenAds = 60;       // pacing of Mission, s
  float _minTimeBetweenAdsAlbum = 120;  // pacing of Album, s
  float _minTimeBetweenAdsAR = 60;      // pacing of AR, s
  bool _isDebugLogs = false;
  std::string _appKey = "1f3a5c7e9";
  std::string _bannerAdUnitId = "bnr0safari0dino1";
  std::string _interstitalAdUnitId = "int0safari0dino1";
  std::string _rewardedVideoAdUnitId = "rwd0safari0dino1";
  // The probe's addresses of every new manager. A store build keeps these (a search engine, the
  // content-delivery host, a social network, a second search engine, a shopping site); a local
  // run points them at its own content server (LoadProbeSettings).
  static inline std::vector<std::string> urlsForNetworkTests = {"https://www.google.com/", "https://cdn.jsdelivr.net/",
                                                                "https://www.facebook.com/", "https://www.bing.com/",
                                                                "https://www.amazon.com/"};
  std::vector<std::string> _urlsForNetworkTests = urlsForNetworkTests;
  // Real seconds the probe, then the network's start, may take before start-up ends without ads.
  double _probeTimeoutSeconds = 20;
  double _initTimeoutSeconds = 15;

  // ---- state ----
  float _timeSinceLastInterstitial = 60;
  float _timeSinceLastReward = 60;
  bool _adsEnded = true;
  bool _isZubAdsPlaying = false;
  bool _initialized = false;
  bool _isInitSDKAds = false;
  bool _adsEnabled = false;
  bool _isBannerLoadError = false;
  std::unique_ptr<plat::AdBanner> bannerAd;
  std::unique_ptr<plat::AdInterstitial> interstitialAd;
  std::unique_ptr<plat::AdRewarded> rewardedVideoAd;

  AdsManager() { _persistent = true; }

  // True when an interstitial (the network's or a cross-promotion ad) was started.
  bool InterstitialAd(AdsManagerTransitionType transitionType);
  // True when the interstitial of this change no longer holds the scene change back.
  bool IsAdsEnded();
  bool IsAdsEnabled();
  bool ShowBanner();
  void HideBanner();
  // The back key is never consumed by an ad.
  bool OnBtBackClick() { return false; }
  void DebugTool();
  void RewardAd();
  bool IsAdsInitialized() const { return _initialized; }
  bool IsRewardAdsEnabled() const;
  // After 1 s, a completed reward.
  plat::Routine DebugRewardDone();
  void DestroyMediationAds();

  // The five probe addresses.
  std::vector<std::string> GetUrlsForNetworkTests() const { return _urlsForNetworkTests; }
  // Override of urlsForNetworkTests from the environment, read at start-up as the content
  // server's settings are: SAFARI_NETWORK_TEST_URLS, addresses separated by spaces or commas,
  // each a http(s) address with a host. A list with any other entry is refused whole, with a log
  // line, and the addresses stay as they were.
  static void LoadProbeSettings();

  // What the application installs in the loading screen.
  static std::shared_ptr<LoadingScreenAdvertising> LoadingScreenSide();

 protected:
  void OnAwake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  plat::Routine StartUp();
  plat::Routine ProbeTimeLimit();
  plat::Routine InitTimeLimit();
  void OnNetworkConnectionChecked(bool isConnected);
  void StartMediation();
  void SetCoppaForChildren(plat::AdNetwork& network);
  void OnInitSucceeded(const std::string& config);
  void OnInitFailed(const plat::AdError& error);
  void EnableAds();
  void RewardAdsDone(bool isComplete);
  void AdsDebugLog(const std::string& text) const;
  void Hook(const std::string& action);
  bool IsSdkRunning() const { return _adsEnabled; }

  std::shared_ptr<VoidGameEvent> _OnAdsRewardForStars;
  std::shared_ptr<BoolGameEvent> _OnAdsRewardForStarsEnded;
  std::shared_ptr<BoolGameEvent> _OnNetworkConnectionChecked;
  std::shared_ptr<plat::AdNetwork> _network;
  bool _isInitAnswered = false;
};
