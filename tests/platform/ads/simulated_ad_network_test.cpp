// SimulatedAdNetwork against the local content server: the start with a good and a bad key, the
// metadata kept in order and refused after the start, an interstitial shown for its duration on
// the unscaled clock, and the scripted outcomes (never ready, failing to load, closed early,
// completed with its reward). Callbacks arrive only from Dispatch, never inside a call.

#include "platform/ads/simulated_ad_network.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/net/http.h"
#include "platform/runtime/runtime.h"
#include "tests/profiles/online_test_helpers.h"
#include "tests/support/content_server_process.h"

namespace {

// Gives each test a fresh network and runtime, while one content server process is shared by the
// whole suite. The network delivers its callbacks from Dispatch, which the runtime calls in its
// Poll phase, so nothing is heard until a test steps frames. Tests therefore start a request, then
// wait through Step for the state they expect.
class SimulatedAdNetworkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { _server = new testsupport::ContentServerProcess(); }
  static void TearDownTestSuite() {
    delete _server;
    _server = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // server that is not there.
    ASSERT_TRUE(_server->Ok()) << "the content server did not start";
    network = std::make_shared<plat::SimulatedAdNetwork>(_server->Url("/dl/"));
    // The lambda holds its own shared pointer, so the network stays valid for as long as the
    // runtime may still call it.
    rt.AddSystem(plat::FramePhase::Poll, [n = network] { n->Dispatch(); });
  }
  // Runs frames until the condition holds. Callers must check the result, since a false one means
  // the awaited state was not reached.
  bool Step(const std::function<bool()>& done) { return onlinetest::StepUntil(rt, done); }
  // Starts the network and waits for its answer; true when it started.
  bool Start(const std::string& key = "0123456789abcdef" + std::string()) {
    // Both callbacks set answered, but only success sets started, so a refusal ends the wait and
    // returns false.
    bool answered = false, started = false;
    network->Init(
        key.substr(0, 9), [&](const std::string&) { answered = started = true; },
        [&](const plat::AdError&) { answered = true; });
    EXPECT_FALSE(answered) << "an answer inside the call";
    EXPECT_TRUE(Step([&] { return answered; }));
    return started;
  }

  static testsupport::ContentServerProcess* _server;
  plat::Runtime rt;
  std::shared_ptr<plat::SimulatedAdNetwork> network;
};

testsupport::ContentServerProcess* SimulatedAdNetworkTest::_server = nullptr;

TEST_F(SimulatedAdNetworkTest, StartsWithAGoodKeyOnlyAndKeepsTheMetadataSetBefore) {
  network->SetMetaData("is_child_directed", "true");
  network->SetMetaData("is_deviceid_optout", "true");
  // The refusal is tried on a second network with its own Dispatch, so the one holding the
  // metadata is still unstarted when Start is called below.
  auto bad = std::make_shared<plat::SimulatedAdNetwork>(_server->Url("/dl/"));
  rt.AddSystem(plat::FramePhase::Poll, [bad] { bad->Dispatch(); });
  std::string error;
  bool failed = false;
  bad->Init("NOT-A-KEY", [](const std::string&) {}, [&](const plat::AdError& e) {
    failed = true;
    error = e.ToString();
  });
  ASSERT_TRUE(Step([&] { return failed; }));
  EXPECT_NE(error.find("400"), std::string::npos) << error;

  EXPECT_TRUE(Start("1f3a5c7e9"));
  // Set after the start, this pair must not appear in the list compared below, which holds the two
  // earlier pairs in the order they were set.
  network->SetMetaData("late", "true");
  const std::vector<std::pair<std::string, std::string>> expected = {{"is_child_directed", "true"},
                                                                      {"is_deviceid_optout", "true"}};
  EXPECT_EQ(network->MetaData(), expected);
}

TEST_F(SimulatedAdNetworkTest, AnInterstitialPlaysForItsDurationThenCloses) {
  ASSERT_TRUE(Start("1f3a5c7e9"));
  std::unique_ptr<plat::AdInterstitial> ad = network->CreateInterstitial("int0safari0dino1");
  std::vector<std::string> events;
  ad->events.onAdLoaded = [&](const plat::AdInfo& info) { events.push_back("loaded " + info.adId); };
  ad->events.onAdDisplayed = [&](const plat::AdInfo&) { events.push_back("displayed"); };
  ad->events.onAdClosed = [&](const plat::AdInfo&) { events.push_back("closed"); };
  ad->Load();
  // Loading is asynchronous, so Show has to wait until the ad reports itself ready.
  ASSERT_TRUE(Step([&] { return ad->IsReady(); }));
  ad->Show();
  // Showing uses up the loaded ad at once, before any frame has run.
  EXPECT_FALSE(ad->IsReady());
  const double shownAt = plat::Time::UnscaledTime();
  plat::Time::SetTimeScale(0);  // the game frozen: the ad plays on real time all the same
  ASSERT_TRUE(Step([&] { return !events.empty() && events.back() == "closed"; }));
  plat::Time::SetTimeScale(1);
  // The interval runs from the call to Show until the frame that delivers the close, and the
  // tolerance leaves room for the length of frames.
  EXPECT_NEAR(plat::Time::UnscaledTime() - shownAt, 5.0, 0.1);  // adnet.json: 5 s
  // The count is asserted before the list is indexed. The third event needs no check of its own,
  // since the wait above ended on "closed".
  ASSERT_EQ(events.size(), 3u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the ad's id open.
  EXPECT_EQ(events[0].rfind("loaded sim_interstitial_", 0), 0u) << events[0];
  EXPECT_EQ(events[1], "displayed");
}

// Takes the rewarded ad through four outcomes, each scripted before the Load it is meant for. The
// handlers append to one event list, so the comparisons cover order and absence as well as
// presence.
TEST_F(SimulatedAdNetworkTest, ScriptedOutcomes) {
  ASSERT_TRUE(Start("1f3a5c7e9"));
  std::unique_ptr<plat::AdRewarded> ad = network->CreateRewarded("rwd0safari0dino1");
  std::vector<std::string> events;
  ad->events.onAdLoaded = [&](const plat::AdInfo&) { events.push_back("loaded"); };
  ad->events.onAdLoadFailed = [&](const plat::AdError&) { events.push_back("load failed"); };
  ad->events.onAdRewarded = [&](const plat::AdInfo&, const std::string& reward) { events.push_back("reward " + reward); };
  ad->events.onAdDisplayedFailed = [&](const plat::AdInfo&, const plat::AdError&) { events.push_back("display failed"); };
  ad->events.onAdClosed = [&](const plat::AdInfo&) { events.push_back("closed"); };
  // Either ending stops the wait, and the caller's comparison of the full list then decides
  // whether it was the right one.
  auto showAndWait = [&] {
    ad->Show();
    return Step([&] { return !events.empty() && (events.back() == "closed" || events.back() == "display failed"); });
  };

  network->Script("rewarded", plat::SimulatedAdOutcome::NotReady);
  ad->Load();
  // An ad that never becomes ready has no event to wait for, so a fixed number of frames is run
  // and silence is the expected result.
  rt.StepFrames(120);
  EXPECT_FALSE(ad->IsReady());
  EXPECT_TRUE(events.empty());

  // Handlers belong to the ad object, so this new ad starts with none and they have to be attached
  // again.
  ad = network->CreateRewarded("rwd0safari0dino1");
  ad->events.onAdLoadFailed = [&](const plat::AdError&) { events.push_back("load failed"); };
  network->Script("rewarded", plat::SimulatedAdOutcome::FailToLoad);
  ad->Load();
  ASSERT_TRUE(Step([&] { return !events.empty(); }));
  EXPECT_EQ(events, std::vector<std::string>{"load failed"});
  EXPECT_FALSE(ad->IsReady());

  // The list is compared whole after each outcome, so events of the previous one must be cleared.
  // The same ad object is loaded again after its failure.
  events.clear();
  ad->events.onAdLoaded = [&](const plat::AdInfo&) { events.push_back("loaded"); };
  ad->events.onAdRewarded = [&](const plat::AdInfo&, const std::string& reward) { events.push_back("reward " + reward); };
  ad->events.onAdClosed = [&](const plat::AdInfo&) { events.push_back("closed"); };
  network->Script("rewarded", plat::SimulatedAdOutcome::ClosedEarly);
  ad->Load();
  ASSERT_TRUE(Step([&] { return ad->IsReady(); }));
  ASSERT_TRUE(showAndWait());
  // Closing early still reports the close, but no reward comes before it.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "closed"}));

  events.clear();
  network->Script("rewarded", plat::SimulatedAdOutcome::Completed);
  ad->Load();
  ASSERT_TRUE(Step([&] { return ad->IsReady(); }));
  ASSERT_TRUE(showAndWait());
  // The reward arrives before the close, so a handler for the close can already know whether one
  // was earned.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "reward stars", "closed"}));
}

TEST_F(SimulatedAdNetworkTest, AnAdObjectDestroyedWithCallbacksQueuedHearsNothing) {
  ASSERT_TRUE(Start("1f3a5c7e9"));
  // Declared outside the block, so the flag outlives the banner and a late callback would still
  // write to a valid variable.
  bool heard = false;
  {
    std::unique_ptr<plat::AdBanner> banner = network->CreateBanner("bnr0safari0dino1", {});
    banner->events.onAdLoaded = [&](const plat::AdInfo&) { heard = true; };
    // The banner is destroyed right after this call, before any frame has dispatched its answer.
    // The frames below give a queued callback ample time to arrive.
    banner->Load();
  }
  rt.StepFrames(120);
  EXPECT_FALSE(heard);
}

}  // namespace
