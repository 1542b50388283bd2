// ZubAdsManager: the ad list from the online parameters is replaced whole and lasts across
// scene loads.

#include "services/zub_ads_manager.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"

namespace {

TEST(ZubAdsManagerTest, TheListIsReplacedWholeAndKeptAcrossSceneLoads) {
  plat::Runtime rt;
  rt.Scenes().Register("First", [](plat::Scene&) {});
  rt.Scenes().Register("Second", [](plat::Scene&) {});
  rt.Scenes().LoadScene("First");
  ZubAdsParamsOnLine a, b;
  a.adsID = 1;
  b.adsID = 2;
  ZubAdsManager::Instance()->SetZubAdsFromParamsOnLine({a, b});
  ZubAdsManager::Instance()->SetZubAdsFromParamsOnLine({b});
  rt.Scenes().LoadScene("Second");
  rt.StepFrames(2);
  ASSERT_TRUE(ZubAdsManager::IsInstanceLive());
  EXPECT_EQ(ZubAdsManager::Instance()->GetZubAds(), std::vector<ZubAdsParamsOnLine>{b});
}

}  // namespace
