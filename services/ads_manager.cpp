/*
 * Takes advertising from start-up to the end of an ad. Start waits for the preferences, asks the
 * connectivity probe, starts the network on a connected answer and, once that succeeds, creates
 * the ad objects, attaches their callbacks and loads them. The callbacks and the show methods
 * share _adsEnded, which a scene change polls through IsAdsEnded, while two timers fed by Update
 * space out the interstitials. _initialized only says that start-up is over, with or without ads;
 * _adsEnabled says that the network runs, and gates showing its ads.
 */
#include "services/ads_manager.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "frame/core/so_manager.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "profiles/preferences_manager.h"
#include "profiles/preferences_wait.h"
#include "services/network/network_helper.h"
#include "services/statistics_usage_manager.h"
#include "services/zub_ads_manager.h"

namespace {

// Every type other than Album is paced as Mission, so a request from the loading screen never uses
// the AR pacing.
AdsManagerTransitionType ToManagerType(AdsTransitionType type) {
  return type == AdsTransitionType::Album ? AdsManagerTransitionType::Album : AdsManagerTransitionType::Mission;
}

// Stateless adapter: it looks the manager up on every call, so it can be built before the manager
// exists. Without a manager the two waiting questions, IsInitialized and IsAdsEnded, answer true
// so that loading is not held, and the requests to show something answer false.
class AdsManagerForLoadingScreen : public LoadingScreenAdvertising {
 public:
  void EnsureManager() override { AdsManager::Instance(); }
  bool IsInitialized() override {
    AdsManager* ads = AdsManager::Instance();
    return ads == nullptr || ads->_initialized;
  }
  bool IsAdsEnabled() override {
    AdsManager* ads = AdsManager::Instance();
    return ads != nullptr && ads->IsAdsEnabled();
  }
  bool InterstitialAd(AdsTransitionType transitionType) override {
    AdsManager* ads = AdsManager::Instance();
    return ads != nullptr && ads->InterstitialAd(ToManagerType(transitionType));
  }
  bool IsAdsEnded() override {
    AdsManager* ads = AdsManager::Instance();
    return ads == nullptr || ads->IsAdsEnded();
  }
  bool ShowBanner() override {
    AdsManager* ads = AdsManager::Instance();
    return ads != nullptr && ads->ShowBanner();
  }
  void HideBanner() override {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
  }
  bool OnBtBackClick() override {
    AdsManager* ads = AdsManager::Instance();
    return ads != nullptr && ads->OnBtBackClick();
  }
  bool IsZubAdsAvailableForDisplay() override {
    ZubAdsManager* zubAds = ZubAdsManager::Instance();
    return zubAds != nullptr && zubAds->isZubAdsAvailableForDisplay();
  }
};

}  // namespace

std::shared_ptr<LoadingScreenAdvertising> AdsManager::LoadingScreenSide() {
  return std::make_shared<AdsManagerForLoadingScreen>();
}

// Only these detail lines depend on _isDebugLogs; the warnings in this class go straight to the
// log.
void AdsManager::AdsDebugLog(const std::string& text) const {
  if (_isDebugLogs) plat::Log::Info("[AdsManager] " + text);
}

void AdsManager::Hook(const std::string& action) {
  if (StatisticsUsageManager* stats = StatisticsUsageManager::Instance()) stats->StatStartAction(action);
}

// Has to run before the manager is constructed: each manager copies urlsForNetworkTests into its
// own _urlsForNetworkTests at construction, and the probe is given that copy.
void AdsManager::LoadProbeSettings() {
  const char* value = std::getenv("SAFARI_NETWORK_TEST_URLS");
  if (value == nullptr || *value == '\0') return;
  std::vector<std::string> urls;
  std::string text(value);
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find_first_of(" ,\t\n", start), text.size());
    if (end > start) urls.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  for (const std::string& url : urls) {
    const size_t scheme = url.rfind("http://", 0) == 0 ? 7 : (url.rfind("https://", 0) == 0 ? 8 : 0);
    if (scheme == 0 || scheme >= url.size() || url[scheme] == '/') {
      plat::Log::Warning("Attention: SAFARI_NETWORK_TEST_URLS n'est pas une liste d'adresses http(s), ignorée : " +
                         text);
      return;
    }
  }
  // A value made of separators only leaves the list as it was, so the probe is not handed an empty
  // one.
  if (urls.empty()) return;
  urlsForNetworkTests = std::move(urls);
}

// ---- start-up -----------------------------------------------------------------------------------

void AdsManager::OnAwake() {
  // The channels are found by name, so these strings must match those used by the code that raises
  // or hears the events. Every later use tests the pointer first.
  _OnAdsRewardForStars = SOManager::Channel<VoidGameEvent>("OnAdsRewardForStars");
  _OnAdsRewardForStarsEnded = SOManager::Channel<BoolGameEvent>("OnAdsRewardForStarsEnded");
  _OnNetworkConnectionChecked = SOManager::Channel<BoolGameEvent>("OnNetworkConnectionChecked");
}

void AdsManager::OnEnable() {
  if (_OnAdsRewardForStars) _OnAdsRewardForStars->AddListener(this, &AdsManager::RewardAd);
  if (_OnNetworkConnectionChecked)
    _OnNetworkConnectionChecked->AddListener(this, &AdsManager::OnNetworkConnectionChecked);
}

// Mirrors OnEnable; a listener added there must be removed here, or the channel would go on
// calling a disabled manager.
void AdsManager::OnDisable() {
  if (_OnAdsRewardForStars) _OnAdsRewardForStars->RemoveListener(this, &AdsManager::RewardAd);
  if (_OnNetworkConnectionChecked)
    _OnNetworkConnectionChecked->RemoveListener(this, &AdsManager::OnNetworkConnectionChecked);
}

void AdsManager::Start() { StartRoutine(StartUp()); }

plat::Routine AdsManager::StartUp() {
  // The authorization below is read from the preferences, so nothing is decided until they are
  // loaded. A missing preference manager does not forbid ads.
  plat::Routine preferences = PreferencesWait::UntilLoaded();
  co_await std::move(preferences);
  PreferencesManager* prefs = PreferencesManager::Instance();
  if (prefs != nullptr && !prefs->IsAdsAuthorized()) {
    _initialized = true;
    AdsDebugLog("advertising not allowed: the network is not started");
    co_return;
  }
  // The limit starts before the question is put, so it also covers a probe that stays silent. The
  // answer comes back through the OnNetworkConnectionChecked channel; without a helper, the
  // handler is called directly with a negative answer.
  StartRoutine(ProbeTimeLimit());
  if (NetworkHelper* probe = NetworkHelper::Instance()) {
    probe->CheckConnectivity(false, GetUrlsForNetworkTests());
  } else {
    OnNetworkConnectionChecked(false);
  }
}

plat::Routine AdsManager::ProbeTimeLimit() {
  plat::WaitForSecondsRealtime wait(_probeTimeoutSeconds);
  co_await wait;
  // Either flag means that the probe's wait is over. Once _isInitSDKAds is set, InitTimeLimit
  // watches the rest, so with the default settings the two waits add up to about 20 + 15 = 35 s at
  // most.
  if (_initialized || _isInitSDKAds) co_return;
  plat::Log::Warning("[AdsManager] connectivity probe unanswered after " +
                     std::to_string(static_cast<int>(_probeTimeoutSeconds)) + " s: start-up ends without ads");
  _initialized = true;
}

// The channel can be raised more than once; _isInitSDKAds lets the network start a single time,
// and a loss of connection after that changes nothing here. A negative answer ends start-up but
// leaves the flag clear, so a later positive one still starts the network.
void AdsManager::OnNetworkConnectionChecked(bool isConnected) {
  if (isConnected && !_isInitSDKAds) {
    _isInitSDKAds = true;
    StartMediation();
  } else if (!isConnected && !_isInitSDKAds) {
    _initialized = true;
  }
}

// Declares the audience as children to the mediation and to each ad adapter under that adapter's
// own key. StartMediation calls it before Init so that the network starts with these settings in
// place; a new adapter with a setting of this kind needs its row here.
void AdsManager::SetCoppaForChildren(plat::AdNetwork& network) {
  static constexpr const char* kKeys[][2] = {
      {"is_deviceid_optout", "true"},
      {"is_child_directed", "true"},
      {"google_family_self_certified_sdks", "true"},
      {"AdMob_TFCD", "true"},
      {"AdMob_TFUA", "true"},
      {"AdMob_MaxContentRating", "MAX_AD_CONTENT_RATING_G"},
      {"AppLovin_AgeRestrictedUser", "true"},
      {"DT_IsChild", "true"},
      {"InMobi_AgeRestricted", "true"},
      {"META_Mixed_Audience", "true"},
      {"Pangle_COPPA", "true"},
      {"UnityAds_coppa", "true"},
      {"Vungle_coppa", "true"},
  };
  for (const auto& key : kKeys) network.SetMetaData(key[0], key[1]);
}

void AdsManager::StartMediation() {
  _network = plat::AdNetworks::Shared();
  // Goes through OnInitFailed so that _initialized is set and the loading screen stops waiting.
  if (!_network) {
    OnInitFailed(plat::AdError{0, "no ad network in this build"});
    return;
  }
  SetCoppaForChildren(*_network);
  if (plat::Device::Info().isDebugBuild) {
    _network->SetMetaData("is_test_suite", "enable");
    _network->SetAdaptersDebug(true);
    _network->ValidateIntegration();
    AdsDebugLog("integration validated");
  }
  // The network may call back after the manager is gone. The callbacks therefore hold this
  // reference instead of a raw pointer and test it on each call.
  const plat::Ref<AdsManager> self = RefAs<AdsManager>();
  StartRoutine(InitTimeLimit());
  _network->Init(
      _appKey,
      [self](const std::string& config) {
        if (AdsManager* m = self.Get()) m->OnInitSucceeded(config);
      },
      [self](const plat::AdError& error) {
        if (AdsManager* m = self.Get()) m->OnInitFailed(error);
      });
  _network->InitAdQuality(_appKey);
}

plat::Routine AdsManager::InitTimeLimit() {
  plat::WaitForSecondsRealtime wait(_initTimeoutSeconds);
  co_await wait;
  // Success and failure both set _isInitAnswered, so this acts only when neither was reported.
  // OnInitFailed then sets the flag itself, which makes a later success get dropped.
  if (_isInitAnswered) co_return;
  OnInitFailed(plat::AdError{0, "no answer after " + std::to_string(static_cast<int>(_initTimeoutSeconds)) + " s"});
}

void AdsManager::OnInitSucceeded(const std::string& config) {
  if (_isInitAnswered) {
    plat::Log::Warning("[AdsManager] network start reported after its time limit: advertising stays off");
    return;
  }
  // The first outcome wins: from here on, a failure report or the time limit is ignored.
  _isInitAnswered = true;
  AdsDebugLog("Received SdkInitializationCompletedEvent with Config: " + config);
  _adsEnabled = true;
  _initialized = true;
  // The ad objects and their callbacks must exist before the loads below, or the first loaded and
  // failed events would be missed.
  EnableAds();
  if (interstitialAd) interstitialAd->Load();
  if (bannerAd) bannerAd->Load();
  if (rewardedVideoAd) rewardedVideoAd->Load();
}

void AdsManager::OnInitFailed(const plat::AdError& error) {
  if (_isInitAnswered) return;
  _isInitAnswered = true;
  plat::Log::Warning("[AdsManager] Received SdkInitializationFailedEvent with Error: " + error.ToString());
  _adsEnabled = false;
  _initialized = true;
}

// ---- the ad objects -----------------------------------------------------------------------------

void AdsManager::EnableAds() {
  // Runs once the network has started. Creating the objects does not fetch an ad; OnInitSucceeded
  // asks for the first loads and the closing or display-failure callbacks for the next ones.
  if (!_network) return;
  const plat::Ref<AdsManager> self = RefAs<AdsManager>();
  // Each callback logs its name first; `effect` then runs on the manager when it still lives.
  auto logOnly = [self](std::string name) {
    // self and name are captured by value because the returned callback lives on after EnableAds
    // has returned.
    return [self, name](const plat::AdInfo& info) {
      if (AdsManager* m = self.Get()) m->AdsDebugLog("Received " + name + " With AdInfo: " + info.ToString());
    };
  };
  _network->onImpressionDataReady = [self](const plat::AdImpressionData& data) {
    AdsManager* m = self.Get();
    if (m == nullptr) return;
    m->AdsDebugLog("Received ImpressionDataReadyEvent ToString(): " + data.ToString());
    m->AdsDebugLog("Received ImpressionDataReadyEvent allData: " + data.allData);
  };

  rewardedVideoAd = _network->CreateRewarded(_rewardedVideoAdUnitId);
  plat::AdRewardedEvents& rewarded = rewardedVideoAd->events;
  rewarded.onAdLoaded = logOnly("RewardedVideoOnLoadedEvent");
  rewarded.onAdDisplayed = logOnly("RewardedVideoOnAdDisplayedEvent");
  rewarded.onAdClicked = logOnly("RewardedVideoOnAdClickedEvent");
  rewarded.onAdInfoChanged = logOnly("RewardedVideoOnAdInfoChangedEvent");
  rewarded.onAdLoadFailed = [self](const plat::AdError& error) {
    AdsManager* m = self.Get();
    if (m == nullptr) return;
    m->AdsDebugLog("Received RewardedVideoOnAdLoadFailedEvent With Error: " + error.ToString());
    m->Hook("AdsNoRewardedVideo");
  };
  rewarded.onAdDisplayedFailed = [self](const plat::AdInfo& info, const plat::AdError& error) {
    AdsManager* m = self.Get();
    if (m == nullptr) return;
    m->AdsDebugLog("Received RewardedVideoOnAdDisplayedFailedEvent With Error: " + error.ToString() +
                   " And AdInfo: " + info.ToString());
    // A video that could not be shown still reports a result, false, so whoever asked for the
    // reward is not left waiting.
    m->RewardAdsDone(false);
    m->Hook("AdsRewardedVideoDisplayFailed");
    m->_adsEnded = true;
    if (m->rewardedVideoAd) m->rewardedVideoAd->Load();
  };
  rewarded.onAdRewarded = [self](const plat::AdInfo& info, const std::string& reward) {
    AdsManager* m = self.Get();
    if (m == nullptr) return;
    m->AdsDebugLog("Received RewardedVideoOnAdRewardedEvent With Reward: " + reward + " And AdInfo: " + info.ToString());
    // The reward is granted here and not on closing; onAdClosed only marks the ad as ended and
    // loads the next one.
    m->RewardAdsDone(true);
    m->Hook("AdsRewardGranted");
    m->_adsEnded = true;
    if (m->rewardedVideoAd) m->rewardedVideoAd->Load();
  };
  rewarded.onAdClosed = [self](const plat::AdInfo& info) {
    AdsManager* m = self.Get();
    if (m == nullptr) return;
    m->AdsDebugLog("Received RewardedVideoOnAdClosedEvent With AdInfo: " + info.ToString());
    m->_adsEnded = true;
    if (m->rewardedVideoAd) m->rewardedVideoAd->Load();
  };

  plat::AdBannerConfig config;
  config.width = -1;
  config.position = plat::AdBannerPosition::TopCenter;
  // The banner loads as soon as the network has started, so it must stay hidden until ShowBanner
  // asks for it.
  config.displayOnLoad = false;
  config.respectSafeArea = true;
  bannerAd = _network->CreateBanner(_bannerAdUnitId, config);
  plat::AdBannerEvents& banner = bannerAd->events;
  banner.onAdLoaded = [self](const plat::AdInfo& info) {
    AdsManager* m = self.Get();
    if (m == nullptr) return;
    m->AdsDebugLog("Received BannerOnAdLoadedEvent With AdInfo: " + info.ToString());
    // A later successful load lifts the block that a failed one put on ShowBanner.
    m->_isBannerLoadError = false;
  };
  banner.onAdLoadFailed = [self](const plat::AdInfo&, const plat::AdError& error) {
    AdsManager* m = self.Get();
    if (m == nullptr) return;
    m->AdsDebugLog("Received BannerOnAdLoadFailedEvent With Error: " + error.ToString());
    m->_isBannerLoadError = true;
    m->Hook("AdsNoBanner");
  };
  banner.onAdClicked = logOnly("BannerOnAdClickedEvent");
  banner.onAdDisplayed = logOnly("BannerOnAdDisplayedEvent");
  banner.onAdDisplayFailed = [self](const plat::AdInfo& info, const plat::AdError& error) {
    if (AdsManager* m = self.Get())
      m->AdsDebugLog("Received BannerOnAdDisplayFailedEvent With Error: " + error.ToString() +
                     " And AdInfo: " + info.ToString());
  };
  banner.onAdCollapsed = logOnly("BannerOnAdCollapsedEvent");
  banner.onAdLeftApplication = logOnly("BannerOnAdLeftApplicationEvent");
  banner.onAdExpanded = logOnly("BannerOnAdExpandedEvent");

  interstitialAd = _network->CreateInterstitial(_interstitalAdUnitId);
  plat::AdInterstitialEvents& interstitial = interstitialAd->events;
  interstitial.onAdLoaded = logOnly("InterstitialOnAdLoadedEvent");
  interstitial.onAdDisplayed = logOnly("InterstitialOnAdDisplayedEvent");
  interstitial.onAdClicked = logOnly("InterstitialOnAdClickedEvent");
  interstitial.onAdInfoChanged = logOnly("InterstitialOnAdInfoChangedEvent");
  interstitial.onAdLoadFailed = [self](const plat::AdInfo&, const plat::AdError& error) {
    AdsManager* m = self.Get();
    if (m == nullptr) return;
    m->AdsDebugLog("Received InterstitialOnAdLoadFailedEvent With Error: " + error.ToString());
    // With no interstitial to come, a scene change polling IsAdsEnded must not be held.
    m->_adsEnded = true;
    m->Hook("AdsNoInterstitial");
  };
  interstitial.onAdDisplayFailed = [self](const plat::AdInfo& info, const plat::AdError& error) {
    AdsManager* m = self.Get();
    if (m == nullptr) return;
    m->AdsDebugLog("Received InterstitialOnAdDisplayFailedEvent With Error: " + error.ToString() +
                   " And AdInfo: " + info.ToString());
    m->_adsEnded = true;
    if (m->interstitialAd) m->interstitialAd->Load();
  };
  interstitial.onAdClosed = [self](const plat::AdInfo& info) {
    AdsManager* m = self.Get();
    if (m == nullptr) return;
    m->AdsDebugLog("Received InterstitialOnAdClosedEvent With AdInfo: " + info.ToString());
    // Closing is the normal end of an interstitial: it releases the waiting scene change and loads
    // the next ad, since InterstitialAd shows only one that is ready.
    m->_adsEnded = true;
    if (m->interstitialAd) m->interstitialAd->Load();
  };
}

void AdsManager::DestroyMediationAds() {
  // Each object is destroyed on the network's side before its pointer is dropped. The tests allow
  // repeated calls, and ShowBanner and InterstitialAd check for the null pointers left behind.
  if (bannerAd) {
    bannerAd->Destroy();
    bannerAd.reset();
  }
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd.reset();
  }
}

void AdsManager::RewardAdsDone(bool isComplete) {
  // Set before the event is raised, so a listener reacting to the result already finds the ad
  // marked as ended.
  _adsEnded = true;
  if (_OnAdsRewardForStarsEnded) _OnAdsRewardForStarsEnded->Raise(isComplete);
}

// ---- pacing and the loading screen's questions ----------------------------------------------------

void AdsManager::Update() {
  // Time accumulates each frame; showing an interstitial or asking for a reward puts the matching
  // timer back to 0.
  const float dt = static_cast<float>(plat::Time::DeltaTime());
  _timeSinceLastInterstitial += dt;
  _timeSinceLastReward += dt;
}

bool AdsManager::InterstitialAd(AdsManagerTransitionType transitionType) {
  ZubAdsManager* zubAds = ZubAdsManager::Instance();
  const bool isZubAds = zubAds != nullptr && zubAds->isZubAdsAvailableForDisplay();
  // One source is enough to go on: the running network or an available cross-promotion ad.
  if (!IsSdkRunning() && !isZubAds) return false;
  const float pacing = transitionType == AdsManagerTransitionType::Album ? _minTimeBetweenAdsAlbum
                       : transitionType == AdsManagerTransitionType::AR  ? _minTimeBetweenAdsAR
                                                                         : _minTimeBetweenAds;
  // Both timers must have reached the pacing. With the defaults, an interstitial 130 s ago and a
  // reward 90 s ago allow a Mission change (60) but refuse an Album one (120). Both timers begin
  // at 60, so a Mission change passes at once and an Album one only after another 60 s.
  if (_timeSinceLastInterstitial < pacing || _timeSinceLastReward < pacing) return false;
  // Cleared before Show, because the callbacks that set it again may come at any moment after
  // that.
  _adsEnded = false;
  const bool isZubAdsFirst = zubAds != nullptr && zubAds->isZubAdsAvailableForDisplayFirst();
  // The network is tried first unless cross-promotion claims priority. An AR change always enters
  // this block and leaves it with a return, so it never gets a cross-promotion ad; other changes
  // fall through to one when the network has nothing ready and one is available.
  if (transitionType == AdsManagerTransitionType::AR || !isZubAdsFirst) {
    if (IsSdkRunning() && interstitialAd && interstitialAd->IsReady()) {
      _timeSinceLastInterstitial = 0;
      interstitialAd->Show();
      AdsDebugLog("showInterstitial");
      return true;
    }
    if (transitionType == AdsManagerTransitionType::AR || !isZubAds) {
      AdsDebugLog("interstitial not ready");
      // Nothing was started: a scene change asking whether it ended is not held.
      _adsEnded = true;
      return false;
    }
  }
  // zubAds cannot be null here: this point is reached only when isZubAdsFirst or isZubAds is true,
  // and both require the manager.
  _timeSinceLastInterstitial = 0;
  _isZubAdsPlaying = true;
  zubAds->ShowZubAds();
  return true;
}

bool AdsManager::IsAdsEnded() {
  if (!IsSdkRunning()) return true;
  // A cross-promotion ad does not report through the network's callbacks, so its own manager is
  // polled; if that manager has gone, the ad counts as ended.
  if (_isZubAdsPlaying) {
    ZubAdsManager* zubAds = ZubAdsManager::Instance();
    if (zubAds == nullptr || zubAds->IsAdsEnded()) {
      _isZubAdsPlaying = false;
      return true;
    }
    return false;
  }
  return _adsEnded;
}

// Asks for more than a started network: the probe must also report a connection at the time of the
// call. Without a probe the answer is no.
bool AdsManager::IsAdsEnabled() {
  if (!_adsEnabled) return false;
  NetworkHelper* probe = NetworkHelper::Instance();
  return probe != nullptr && probe->CheckConnectivity(true, {});
}

bool AdsManager::ShowBanner() {
  if (!IsSdkRunning() || _isBannerLoadError || !bannerAd) return false;
  bannerAd->Show();
  return true;
}

void AdsManager::HideBanner() {
  if (IsSdkRunning() && bannerAd) bannerAd->Hide();
}

// True only while a video is loaded and ready, so the answer can change between two calls.
bool AdsManager::IsRewardAdsEnabled() const { return _adsEnabled && rewardedVideoAd && rewardedVideoAd->IsReady(); }

// Called by the OnAdsRewardForStars channel. Resetting _timeSinceLastReward keeps interstitials
// away afterwards, for 60 s on a Mission change with the defaults.
void AdsManager::RewardAd() {
  if (!IsSdkRunning()) return;
  _adsEnded = false;
  _timeSinceLastReward = 0;
  if (rewardedVideoAd && rewardedVideoAd->IsReady()) {
    AdsDebugLog("showRewardedVideo");
    rewardedVideoAd->Show();
  } else {
    AdsDebugLog("no rewarded video available");
  }
}

// Takes the same path as a granted reward, so listeners can be tried out without the network or a
// video.
plat::Routine AdsManager::DebugRewardDone() {
  plat::WaitForSeconds wait(1);
  co_await wait;
  RewardAdsDone(true);
}

void AdsManager::DebugTool() {
  // _network is set by StartMediation, so the suite can be opened only after the probe has
  // reported a connection.
  if (_network) {
    _network->LaunchTestSuite();
  } else {
    plat::Log::Warning("[AdsManager] the ad network is not started: no test suite to open");
  }
}
