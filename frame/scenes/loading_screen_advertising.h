#pragma once
// LoadingScreenAdvertising: what the loading screen asks of the advertising managers during a
// scene change. Depends on nothing; the advertising side (services/) implements it and the
// application installs it, so the frame never includes a higher layer.

// The kind of change an interstitial is asked for.
enum class AdsTransitionType { Mission = 0, Album = 1 };

class LoadingScreenAdvertising {
 public:
  virtual ~LoadingScreenAdvertising() = default;
  // Creates the advertising manager when it does not exist yet.
  virtual void EnsureManager() = 0;
  // The advertising manager's start-up has ended, with or without success.
  virtual bool IsInitialized() = 0;
  virtual bool IsAdsEnabled() = 0;
  // True when an interstitial was shown for this change.
  virtual bool InterstitialAd(AdsTransitionType transitionType) = 0;
  // The interstitial shown last has ended.
  virtual bool IsAdsEnded() = 0;
  // True when a banner shows.
  virtual bool ShowBanner() = 0;
  virtual void HideBanner() = 0;
  // True when the back key was consumed by an ad.
  virtual bool OnBtBackClick() = 0;
  // One of the studio's own cross-promotion ads could be shown.
  virtual bool IsZubAdsAvailableForDisplay() = 0;
};
