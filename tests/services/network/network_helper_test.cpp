// NetworkHelper against the local content server: the outcome of a list of addresses (the
// first closed and the second answering, all closed, a stalled one ending in the time limit),
// reachability alone, and no reachability. PermissionHelperZub's camera check.

#include "services/network/network_helper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "frame/core/so_manager.h"
#include "platform/net/http.h"
#include "platform/net/network_reachability.h"
#include "platform/runtime/camera_permission.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "services/permission_helper_zub.h"
#include "tests/profiles/online_test_helpers.h"
#include "tests/support/content_server_process.h"

namespace {

// Runs NetworkHelper against a local server process shared by the suite and collects the outcomes
// it raises on "OnNetworkConnectionChecked". Reachability is overridden, so the result does not
// depend on the machine's own network. A check with addresses answers later through the channel,
// so StepUntilAnswered steps the runtime until an outcome has arrived and no request is active.
// The override is static and is lifted after each test.
class NetworkHelperTest : public ::testing::Test {
 protected:
  // One server process serves the whole suite; the switch is there for the "?test=" addresses,
  // which ask for an error status or a stall.
  static void SetUpTestSuite() { _server = new testsupport::ContentServerProcess({"--test-switches"}); }
  static void TearDownTestSuite() {
    delete _server;
    _server = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(_server->Ok()) << "the content server did not start";
    plat::NetworkReachability::SetOverride(plat::InternetReachability::ReachableViaLocalAreaNetwork);
    channel = SOManager::Channel<BoolGameEvent>("OnNetworkConnectionChecked");
    ASSERT_NE(channel, nullptr);
    channel->AddHandler(this, "probe", [this](bool value) { outcomes.push_back(value); });
    helper = NetworkHelper::Instance();
    ASSERT_NE(helper, nullptr);
  }
  void TearDown() override {
    channel->RemoveHandler(this, "probe");
    plat::NetworkReachability::SetOverride(std::nullopt);
  }
  bool StepUntilAnswered() {
    // Waiting for the requests to end as well keeps one case's leftover request from running into
    // the next.
    return onlinetest::StepUntil(rt, [this] { return !outcomes.empty() && plat::Http::Client()->ActiveCount() == 0; });
  }

  static constexpr const char* kClosed = "http://127.0.0.1:9/";
  static testsupport::ContentServerProcess* _server;
  // Being a member, the runtime exists before SetUp asks for the helper's instance.
  plat::Runtime rt;
  std::shared_ptr<BoolGameEvent> channel;
  std::vector<bool> outcomes;
  NetworkHelper* helper = nullptr;
};

testsupport::ContentServerProcess* NetworkHelperTest::_server = nullptr;

TEST_F(NetworkHelperTest, TheAddressesAreTriedInOrderAndTheOutcomeIsRaisedOnce) {
  struct Case {
    const char* what;
    std::vector<std::string> urls;
    bool expected;
  };
  // In the first row the closed address must not end the search, and the second one settles it. A
  // server that answers 404 counts as not reachable, and an empty list still raises one outcome,
  // false.
  const std::vector<Case> cases = {
      {"closed then answering", {kClosed, _server->Url("/pages/news.html"), _server->Url("/pages/help.html")}, true},
      {"all closed", {kClosed, "http://127.0.0.1:1/"}, false},
      {"an error status", {_server->Url("/pages/news.html?test=404")}, false},
      {"none", {}, false},
  };
  for (const Case& c : cases) {
    outcomes.clear();
    // The return value is false even for the row that ends in true, because the addresses have not
    // been tried yet when the call returns.
    EXPECT_FALSE(helper->CheckConnectivity(false, c.urls)) << c.what;
    ASSERT_TRUE(StepUntilAnswered()) << c.what;
    // Extra frames give a mistaken second outcome time to arrive, which the comparison with a
    // one-element list would catch.
    rt.StepFrames(3);
    EXPECT_EQ(outcomes, std::vector<bool>{c.expected}) << c.what;
  }
}

TEST_F(NetworkHelperTest, AStalledAddressEndsAsNotReachableWithinTheTimeLimit) {
  helper->_connectTimeoutSeconds = 1;
  helper->_totalTimeoutSeconds = 1;
  const auto start = std::chrono::steady_clock::now();
  // The server holds its reply for 20000 ms. With limits of 1 s the check should end long before
  // that, and the 10 s bound leaves room for a slow machine while still failing if the stall is
  // waited out.
  helper->CheckConnectivity(false, {_server->Url("/pages/news.html?test=stall&ms=20000")});
  ASSERT_TRUE(StepUntilAnswered());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  // Raises the limits again, so that a later test handed the same instance does not run with 1 s.
  helper->_connectTimeoutSeconds = 5;
  helper->_totalTimeoutSeconds = 10;
}

TEST_F(NetworkHelperTest, ReachabilityAloneAnswersAtOnce) {
  // The address is closed, yet the answer is true: with the first argument true the addresses are
  // not consulted. No frame is stepped, so the outcome must be raised within the call.
  EXPECT_TRUE(helper->CheckConnectivity(true, {kClosed}));
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  outcomes.clear();
  plat::NetworkReachability::SetOverride(plat::InternetReachability::NotReachable);
  for (bool justNetwork : {true, false}) {
    EXPECT_FALSE(helper->CheckConnectivity(justNetwork, {_server->Url("/pages/news.html")}));
    // Without reachability no request may start, even though the address given would answer.
    EXPECT_EQ(plat::Http::Client()->ActiveCount(), 0);
  }
  EXPECT_EQ(outcomes, (std::vector<bool>{false, false}));
}

// ---- the camera permission -------------------------------------------------------------------

class CameraPermissionTest : public ::testing::Test {
 protected:
  // The permission is static state and would otherwise carry over into the next test.
  void TearDown() override { plat::CameraPermission::Reset(); }
  plat::Runtime rt;
};

TEST_F(CameraPermissionTest, AskedWhileAnotherCheckRunsItReportsTheFirstChecksAnswer) {
  plat::CameraPermission::Set(false);
  plat::CameraPermission::SetAnswer(std::nullopt);  // the question stays open
  PermissionHelperZub* helper = PermissionHelperZub::Instance();
  std::vector<std::string> answers;
  helper->StartRoutine(helper->CheckCameraPermissions([&](bool ok) { answers.push_back(ok ? "1:yes" : "1:no"); }, false));
  rt.StepFrames(5);
  EXPECT_TRUE(helper->_isInitEncours);
  // Starts while the first check is still waiting. It must not put a question of its own but wait
  // for that answer, and the callbacks then run in the order of the calls.
  helper->StartRoutine(helper->CheckCameraPermissions([&](bool ok) { answers.push_back(ok ? "2:yes" : "2:no"); }, true));
  plat::CameraPermission::Set(true);  // the parent answers yes
  rt.StepFrames(30);
  EXPECT_EQ(answers, (std::vector<std::string>{"1:yes", "2:yes"}));

  // A checked denial is asked again only with isAskAgain.
  helper->_hasCameraAuthorization = false;
  plat::CameraPermission::Set(false);
  plat::CameraPermission::SetAnswer(false);
  answers.clear();
  helper->StartRoutine(helper->CheckCameraPermissions([&](bool ok) { answers.push_back(ok ? "3:yes" : "3:no"); }, false));
  // Set after the third check has started but before a frame is stepped. That check still has to
  // report the denial, while the fourth, with isAskAgain, asks and receives this yes.
  plat::CameraPermission::SetAnswer(true);
  helper->StartRoutine(helper->CheckCameraPermissions([&](bool ok) { answers.push_back(ok ? "4:yes" : "4:no"); }, true));
  rt.StepFrames(2);
  EXPECT_EQ(answers, (std::vector<std::string>{"3:no", "4:yes"}));
}

}  // namespace
