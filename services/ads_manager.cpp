#include "services/ads_manager.h"

#include "platform/runtime/log.h"
#include "profiles/preferences_manager.h"

namespace {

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
    return ads != nullptr && ads->InterstitialAd(transitionType);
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
  // The cross-promotion overlay is not built yet: none is ever offered for display.
  bool IsZubAdsAvailableForDisplay() override { return false; }
};

}  // namespace

void AdsManager::DebugTool() {
  plat::Log::Warning("Remarque: pas de régie publicitaire dans cette version, pas de suite de test à ouvrir");
}

bool AdsManager::InterstitialAd(AdsTransitionType) {
  if (_isDebug) plat::Log::Info("[AdsManager] interstitiel demandé : aucun réseau publicitaire");
  return false;
}

std::shared_ptr<LoadingScreenAdvertising> AdsManager::LoadingScreenSide() {
  return std::make_shared<AdsManagerForLoadingScreen>();
}

void AdsManager::Start() { StartRoutine(WaitForPreferences()); }

plat::Routine AdsManager::WaitForPreferences() {
  auto isReady = [] {
    PreferencesManager* prefs = PreferencesManager::Instance();
    return prefs == nullptr || prefs->isPreferencesInitOk;
  };
  if (!isReady()) {
    plat::WaitUntil wait(isReady);
    co_await wait;
  }
  _initialized = true;
  if (_isDebug) plat::Log::Info("[AdsManager] démarrage terminé, sans réseau publicitaire");
}
