// AdsManager: start-up (probe false then true starts the network once, with the child-directed
// metadata in order; a network whose start never answers ends the start-up without ads),
// pacing of interstitials by kind of scene change, the cross-promotion priority against the
// network's interstitial and the AR exception, and the loading screen's end-of-ad question.
// The ad network is a small scripted stand-in installed through the platform's factory.

#include "services/ads_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/so_manager.h"
#include "platform/net/network_reachability.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene_manager.h"
#include "platform/runtime/time.h"
#include "services/zub_ads_manager.h"
#include "tests/profiles/preferences_testing.h"
#include "tests/support/content_server_process.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class ScriptedInterstitial : public plat::AdInterstitial {
 public:
  void Load() override { ++loads; }
  bool IsReady() const override { return isReady; }
  void Show() override { ++shows; }
  void Destroy() override {}
  bool isReady = true;
  int loads = 0, shows = 0;
};

class ScriptedBanner : public plat::AdBanner {
 public:
  void Load() override {}
  void Show() override { isShown = true; }
  void Hide() override { isShown = false; }
  void Destroy() override {}
  bool IsShown() const override { return isShown; }
  bool isShown = false;
};

class ScriptedRewarded : public plat::AdRewarded {
 public:
  void Load() override {}
  bool IsReady() const override { return true; }
  void Show() override {}
  void Destroy() override {}
};

class ScriptedNetwork : public plat::AdNetwork {
 public:
  void SetMetaData(const std::string& key, const std::string&) override { keys.push_back(key); }
  void SetAdaptersDebug(bool) override {}
  void ValidateIntegration() override {}
  void Init(const std::string&, std::function<void(const std::string&)> success,
            std::function<void(const plat::AdError&)> failure) override {
    ++inits;
    onSuccess = std::move(success);
    onFailure = std::move(failure);
  }
  void InitAdQuality(const std::string&) override {}
  void LaunchTestSuite() override {}
  std::unique_ptr<plat::AdBanner> CreateBanner(const std::string&, const plat::AdBannerConfig&) override {
    return std::make_unique<ScriptedBanner>();
  }
  std::unique_ptr<plat::AdInterstitial> CreateInterstitial(const std::string&) override {
    auto made = std::make_unique<ScriptedInterstitial>();
    interstitial = made.get();
    return made;
  }
  std::unique_ptr<plat::AdRewarded> CreateRewarded(const std::string&) override {
    return std::make_unique<ScriptedRewarded>();
  }
  void Dispatch() override {}

  std::vector<std::string> keys;
  int inits = 0;
  std::function<void(const std::string&)> onSuccess;
  std::function<void(const plat::AdError&)> onFailure;
  ScriptedInterstitial* interstitial = nullptr;
};

ZubAdsParamsOnLine Ad(int id, int posInQueue) {
  ZubAdsParamsOnLine ad;
  ad.adsID = id;
  ad.adsPosInQueue = posInQueue;
  return ad;
}

class AdsManagerTest : public prefstest::PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    network = std::make_shared<ScriptedNetwork>();
    plat::AdNetworks::SetFactory([n = network] { return n; });
    // No way out: the probe answers false at once, without a request.
    plat::NetworkReachability::SetOverride(plat::InternetReachability::NotReachable);
    ASSERT_NE(Launch(), nullptr);
    Rt().Scenes().Register("ZubAdsScene", [](plat::Scene&) {});
    probe = SOManager::Channel<BoolGameEvent>("OnNetworkConnectionChecked");
    ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    Rt().StepFrames(2, kFrame);
  }
  void TearDown() override {
    plat::Time::SetTimeScale(1);
    plat::AdNetworks::SetFactory(nullptr);
    plat::NetworkReachability::SetOverride(std::nullopt);
    PreferencesTest::TearDown();
  }
  // The network started and reported success, its interstitial ready.
  void RunningNetwork() {
    probe->Raise(true);
    ASSERT_TRUE(network->onSuccess);
    network->onSuccess("scripted");
    ASSERT_NE(network->interstitial, nullptr);
  }
  void Seconds(double seconds) { Rt().StepFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  void CloseOverlay() {
    ZubAdsManager::Instance()->AdsCloseEvent();
    Rt().StepFrames(2, kFrame);
  }

  std::shared_ptr<ScriptedNetwork> network;
  std::shared_ptr<BoolGameEvent> probe;
  AdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, ProbeFalseThenTrueStartsTheNetworkOnceWithTheChildDirectedKeysInOrder) {
  EXPECT_TRUE(ads->_initialized) << "no internet: start-up ends without advertising";
  EXPECT_EQ(network->inits, 0);
  probe->Raise(true);
  probe->Raise(true);
  EXPECT_EQ(network->inits, 1);
  ASSERT_GE(network->keys.size(), 13u);
  EXPECT_EQ(network->keys[0], "is_deviceid_optout");
  EXPECT_EQ(network->keys[1], "is_child_directed");
  EXPECT_EQ(network->keys[2], "google_family_self_certified_sdks");
  EXPECT_EQ(network->keys[5], "AdMob_MaxContentRating");
  // The fixture's device is a debug build: the test-suite key comes after the thirteen.
  EXPECT_EQ(network->keys.size(), 14u);
  EXPECT_EQ(network->keys[13], "is_test_suite");
  network->onSuccess("scripted");
  EXPECT_TRUE(ads->_adsEnabled);
  EXPECT_EQ(network->interstitial->loads, 1);
}

TEST_F(AdsManagerTest, ANetworkStartThatNeverAnswersEndsWithoutAdsAfterItsTimeLimit) {
  ads->_initialized = false;
  probe->Raise(true);
  Seconds(14.9);
  EXPECT_FALSE(ads->_initialized);
  Seconds(0.2);
  EXPECT_TRUE(ads->_initialized);
  EXPECT_FALSE(ads->_adsEnabled);
  network->onSuccess("late");
  EXPECT_FALSE(ads->_adsEnabled) << "a late answer leaves advertising off";
  EXPECT_TRUE(ads->IsAdsEnded());
}

TEST_F(AdsManagerTest, AProbeThatNeverAnswersEndsTheStartUpAfterItsTimeLimit) {
  testsupport::ContentServerProcess server({"--test-switches"});
  ASSERT_TRUE(server.Ok());
  // A manager starting afresh with the internet reachable and a probe address that stalls.
  plat::Object::Destroy(&ads->GetObject());
  Rt().StepFrames(1, kFrame);
  plat::NetworkReachability::SetOverride(plat::InternetReachability::ReachableViaLocalAreaNetwork);
  ads = AdsManager::Instance();
  ASSERT_NE(ads, nullptr);
  ads->_urlsForNetworkTests = {server.Url("/pages/news.html?test=stall&ms=20000")};
  Seconds(19.9);
  EXPECT_FALSE(ads->_initialized) << "the probe is still under way";
  Seconds(0.2);
  EXPECT_TRUE(ads->_initialized) << "the scene changes no longer wait";
  EXPECT_EQ(network->inits, 0);
  // A later positive probe still starts the network, once.
  probe->Raise(true);
  probe->Raise(true);
  EXPECT_EQ(network->inits, 1);
}

TEST(AdsManagerProbeSettingsTest, TheStoreListIsTheDefaultAndTheEnvironmentReplacesItWhole) {
  const std::vector<std::string> store = {"https://www.google.com/", "https://cdn.jsdelivr.net/",
                                          "https://www.facebook.com/", "https://www.bing.com/",
                                          "https://www.amazon.com/"};
  ASSERT_EQ(AdsManager::urlsForNetworkTests, store);
  struct Case {
    const char* value;
    std::vector<std::string> expected;  // empty: refused, the store list kept
    bool isLogged;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:8123/pages/help.html", {"http://127.0.0.1:8123/pages/help.html"}, false},
      {"http://127.0.0.1:1/, https://localhost/a", {"http://127.0.0.1:1/", "https://localhost/a"}, false},
      {"http://127.0.0.1:1/ ftp://127.0.0.1/", {}, true},
      {"https://", {}, true},
      {"127.0.0.1", {}, true},
      {" , ", {}, false},
      {"", {}, false},
  };
  for (const Case& c : cases) {
    plat::LogCapture log;
    ::setenv("SAFARI_NETWORK_TEST_URLS", c.value, 1);
    AdsManager::LoadProbeSettings();
    ::unsetenv("SAFARI_NETWORK_TEST_URLS");
    EXPECT_EQ(AdsManager::urlsForNetworkTests, c.expected.empty() ? store : c.expected) << c.value;
    EXPECT_EQ(log.Contains("SAFARI_NETWORK_TEST_URLS"), c.isLogged) << c.value;
    AdsManager::urlsForNetworkTests = store;
  }
}

TEST_F(AdsManagerTest, PacingByKindOfSceneChange) {
  ZubAdsManager::Instance()->SetZubAdsFromParamsOnLine({Ad(1, 100), Ad(2, 100)});
  // Network off, a cross-promotion ad available: a fresh Mission change shows it.
  EXPECT_TRUE(ads->InterstitialAd(AdsManagerTransitionType::Mission));
  EXPECT_TRUE(ZubAdsManager::Instance()->IsAdsEnded());
  CloseOverlay();
  // A fresh Album change needs 60 s more than a fresh start gives.
  ads->_timeSinceLastInterstitial = 60;
  EXPECT_FALSE(ads->InterstitialAd(AdsManagerTransitionType::Album));
  Seconds(59.5);
  EXPECT_FALSE(ads->InterstitialAd(AdsManagerTransitionType::Album));
  Seconds(0.6);
  EXPECT_TRUE(ads->InterstitialAd(AdsManagerTransitionType::Album));
  CloseOverlay();
  // A reward 30 s ago blocks every kind.
  ads->_timeSinceLastInterstitial = 500;
  ads->_timeSinceLastReward = 30;
  EXPECT_FALSE(ads->InterstitialAd(AdsManagerTransitionType::Mission));
  EXPECT_FALSE(ads->InterstitialAd(AdsManagerTransitionType::Album));
  // Frozen time (an overlay up) freezes both clocks.
  plat::Time::SetTimeScale(0);
  Seconds(40);
  EXPECT_FLOAT_EQ(ads->_timeSinceLastReward, 30);
  plat::Time::SetTimeScale(1);
  Seconds(30.1);
  EXPECT_TRUE(ads->InterstitialAd(AdsManagerTransitionType::Mission));
}

TEST_F(AdsManagerTest, APriorityCrossPromotionWinsOverTheNetworkExceptForAR) {
  RunningNetwork();
  ZubAdsManager::Instance()->SetZubAdsFromParamsOnLine({Ad(1, -1)});
  EXPECT_TRUE(ads->InterstitialAd(AdsManagerTransitionType::Mission));
  EXPECT_EQ(network->interstitial->shows, 0);
  EXPECT_TRUE(ZubAdsManager::Instance()->IsAdsEnded());
  // The change is not held: the next scene activates beneath the overlay.
  EXPECT_TRUE(ads->IsAdsEnded());
  EXPECT_FALSE(ads->_isZubAdsPlaying);
  CloseOverlay();

  ads->_timeSinceLastInterstitial = 60;
  ZubAdsManager::Instance()->ResetZubAds();
  EXPECT_TRUE(ads->InterstitialAd(AdsManagerTransitionType::AR));
  EXPECT_EQ(network->interstitial->shows, 1);
  EXPECT_FALSE(ads->IsAdsEnded()) << "the network's interstitial holds the change until it closes";

  // Not ready, no cross-promotion for AR: nothing, and nothing held.
  ads->_timeSinceLastInterstitial = 60;
  network->interstitial->isReady = false;
  EXPECT_FALSE(ads->InterstitialAd(AdsManagerTransitionType::AR));
  EXPECT_TRUE(ads->IsAdsEnded());
  // Not ready for Mission with a cross-promotion ad available: the cross-promotion ad.
  EXPECT_TRUE(ads->InterstitialAd(AdsManagerTransitionType::Mission));
  EXPECT_EQ(network->interstitial->shows, 1);
}

TEST_F(AdsManagerTest, TheBannerShowsOnlyWithTheNetworkRunning) {
  EXPECT_FALSE(ads->ShowBanner());
  RunningNetwork();
  EXPECT_TRUE(ads->ShowBanner());
  ads->HideBanner();
  EXPECT_FALSE(ads->bannerAd->IsShown());
}

}  // namespace
