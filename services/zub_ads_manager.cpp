#include "services/zub_ads_manager.h"

#include "platform/runtime/log.h"

namespace {

// Forwards the preference store's calls to the manager of the moment.
class ManagerSink : public CrossPromotionSink {
 public:
  void ResetZubAds() override {
    if (ZubAdsManager* ads = ZubAdsManager::Instance()) ads->ResetZubAds();
  }
  void SetZubAdsFromParamsOnLine(std::vector<ZubAdsParamsOnLine> ads) override {
    if (ZubAdsManager* manager = ZubAdsManager::Instance()) manager->SetZubAdsFromParamsOnLine(std::move(ads));
  }
};

}  // namespace

std::shared_ptr<CrossPromotionSink> ZubAdsManager::PreferenceStoreSink() { return std::make_shared<ManagerSink>(); }

void ZubAdsManager::ShowZubAds() {
  plat::Log::Warning("Remarque: les publicités maison ne sont pas encore affichées par cette version");
}
