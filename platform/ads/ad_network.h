#pragma once
// AdNetwork: the ad-mediation network as the game sees it: metadata set before start, one
// initialisation with an application key and two outcomes, impression data, the banner, the
// interstitial and the rewarded video with their callbacks, and a test suite. Depends on the
// standard library; a backend (the simulated network) implements it and AdNetworks picks the
// one of the run.
//
// Every callback is queued by the backend and delivered by Dispatch(), which the runtime calls
// once a frame at its poll phase: callbacks never run inside a call made by the game.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// What a callback carries about the ad concerned.
struct AdInfo {
  std::string adUnitId;
  std::string format;  // "banner", "interstitial", "rewarded"
  std::string adId;    // the creative served; empty before one is loaded
  std::string ToString() const;
};

struct AdError {
  int code = 0;
  std::string message;
  std::string ToString() const;
};

struct AdImpressionData {
  AdInfo info;
  std::string allData;  // the network's raw impression record (JSON text)
  std::string ToString() const { return info.ToString(); }
};

enum class AdBannerPosition { TopCenter, BottomCenter };

struct AdBannerConfig {
  int width = -1;  // -1: adaptive, the full width of the screen
  AdBannerPosition position = AdBannerPosition::TopCenter;
  bool displayOnLoad = false;
  bool respectSafeArea = true;
};

// The banner's callbacks.
struct AdBannerEvents {
  std::function<void(const AdInfo&)> onAdLoaded, onAdClicked, onAdDisplayed, onAdCollapsed, onAdLeftApplication,
      onAdExpanded;
  std::function<void(const AdInfo&, const AdError&)> onAdLoadFailed, onAdDisplayFailed;
};

// The interstitial's callbacks.
struct AdInterstitialEvents {
  std::function<void(const AdInfo&)> onAdLoaded, onAdDisplayed, onAdClicked, onAdInfoChanged, onAdClosed;
  std::function<void(const AdInfo&, const AdError&)> onAdLoadFailed, onAdDisplayFailed;
};

// The rewarded video's callbacks.
struct AdRewardedEvents {
  std::function<void(const AdInfo&)> onAdLoaded, onAdDisplayed, onAdClicked, onAdInfoChanged, onAdClosed;
  std::function<void(const AdError&)> onAdLoadFailed;
  std::function<void(const AdInfo&, const AdError&)> onAdDisplayedFailed;
  std::function<void(const AdInfo&, const std::string& reward)> onAdRewarded;
};

class AdBanner {
 public:
  virtual ~AdBanner() = default;
  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual bool IsShown() const = 0;
  AdBannerEvents events;
};

class AdInterstitial {
 public:
  virtual ~AdInterstitial() = default;
  virtual void Load() = 0;
  virtual bool IsReady() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  AdInterstitialEvents events;
};

class AdRewarded {
 public:
  virtual ~AdRewarded() = default;
  virtual void Load() = 0;
  virtual bool IsReady() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  AdRewardedEvents events;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Before Init only; later calls are ignored (logged).
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  virtual void SetAdaptersDebug(bool enabled) = 0;
  virtual void ValidateIntegration() = 0;
  // Once per run: exactly one of the two callbacks follows (configuration text, or error).
  virtual void Init(const std::string& appKey, std::function<void(const std::string& config)> onSuccess,
                    std::function<void(const AdError&)> onFailure) = 0;
  // The ad-quality add-on, started with the same key.
  virtual void InitAdQuality(const std::string& appKey) = 0;
  virtual void LaunchTestSuite() = 0;

  virtual std::unique_ptr<AdBanner> CreateBanner(const std::string& adUnitId, const AdBannerConfig& config) = 0;
  virtual std::unique_ptr<AdInterstitial> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual std::unique_ptr<AdRewarded> CreateRewarded(const std::string& adUnitId) = 0;

  // Delivers the queued callbacks, in the order they were queued.
  virtual void Dispatch() = 0;

  std::function<void(const AdImpressionData&)> onImpressionDataReady;
};

// Which network the run uses. Without a factory there is none (advertising stays off).
class AdNetworks {
 public:
  using Factory = std::function<std::shared_ptr<AdNetwork>()>;
  // The network of the current runtime, made on first use and dispatched at the runtime's poll
  // phase; nullptr without a factory or without a runtime.
  static AdNetwork* Current();
  static std::shared_ptr<AdNetwork> Shared();
  // nullptr: none. Does not replace a network already made for the current runtime.
  static void SetFactory(Factory factory);
};

}  // namespace plat
