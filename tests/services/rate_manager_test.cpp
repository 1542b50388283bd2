// RateManager: when the rating message is raised (the stored threshold against started plus
// finished games, at the manager's start only, 6 s later), the answers "rate now" and "later",
// the system-dialog path, and the store page it opens.

#include "services/rate_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/core/so_manager.h"
#include "platform/runtime/device.h"
#include "platform/runtime/external_url.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/player_prefs.h"
#include "profiles/preferences_manager.h"
#include "services/message.h"
#include "services/statistics_usage_manager.h"
#include "tests/profiles/preferences_testing.h"

namespace {

// Steps a RateManager through simulated frames and observes it from outside: the messages it
// raises on one channel, the rate keys in PlayerPrefs and the addresses it opens. A test resets
// the profile with NewInstall, counts games with Play, then calls OpenScene and Wait. That order
// matters, because the manager judges the counts it finds when it starts. The player's answers are
// simulated by raising the two ask-for-rate channels directly.
constexpr double kFrame = 0.1;

class RateManagerTest : public prefstest::PreferencesTest {
 protected:
  // A fatal assertion in SetUp makes gtest skip the test body, so the tests use the store and the
  // channels without checking them again.
  void SetUp() override {
    PreferencesTest::SetUp();
    plat::ExternalUrl::ClearOpened();
    store = Launch();
    ASSERT_NE(store, nullptr);
    onMessage = SOManager::Channel<MessageGameEvent>("OnMessage");
    onAskForRate = SOManager::Channel<BoolGameEvent>("OnAskForRate");
    onAskForRateBySDK = SOManager::Channel<VoidGameEvent>("OnAskForRateBySDK");
    ASSERT_TRUE(onMessage && onAskForRate && onAskForRateBySDK);
    // The pointer is kept as received, null included, so the size counts raises and the content
    // has to be checked separately.
    onMessage->AddHandler(this, "probe", [this](const std::shared_ptr<Message>& m) { messages.push_back(m); });
  }
  void TearDown() override {
    // Opened addresses are held behind static functions and outlive a test, so they are cleared on
    // both sides of it.
    plat::ExternalUrl::ClearOpened();
    PreferencesTest::TearDown();
  }

  // A fresh profile made active, with no rate key stored yet (a new install).
  void NewInstall() {
    // The switch of profile comes before the deletions, so anything it writes under the rate keys
    // is erased too.
    store->ChangeCurrentUser(store->CreateNewUser());
    for (const char* key : {"isNeedAskForRate", "isNeedAskForRateBySDK", "numMissionForNextAskForRate"})
      plat::PlayerPrefs::DeleteKey(key);
    messages.clear();
  }
  // Counts add up over calls within a profile. The two loops are independent, so finished games
  // may exceed started ones.
  void Play(int started, int finished) {
    StatisticsUsageManager* stats = StatisticsUsageManager::Instance();
    for (int i = 0; i < started; ++i) stats->SetStartedWorld(GameWorldID::dino, false);
    for (int i = 0; i < finished; ++i) stats->SetFinisheddWorld(GameWorldID::dino);
  }
  // The scene holding the rating manager opens: it is created and has its first frame.
  RateManager* OpenScene() {
    // Closing the open scene first turns a second call into a restart and keeps two managers from
    // living at once.
    CloseScene();
    object = plat::Object::Create("RateManager");
    RateManager* rate = object->AddComponent<RateManager>();
    // This frame also counts toward the manager's delay, so a following Wait(5.8) ends about 5.9 s
    // after the start.
    Rt().Step(kFrame);
    return rate;
  }
  // Does nothing when no scene is open, so it can be called twice. The extra frame lets the
  // destruction take effect before another scene is created.
  void CloseScene() {
    if (!object) return;
    plat::Object::Destroy(object);
    object = nullptr;
    Rt().Step(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame: 0.3 / 0.1 falls just under 3 in floating point and
  // would otherwise be cut to 2 frames.
  void Wait(double seconds) { Rt().StepFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  // The -1 stands for a key that was never stored, which tells "not decided yet" from a real
  // threshold.
  static int Threshold() { return plat::PlayerPrefs::GetInt("numMissionForNextAskForRate", -1); }

  PreferencesManager* store = nullptr;
  plat::Object* object = nullptr;
  std::shared_ptr<MessageGameEvent> onMessage;
  std::shared_ptr<BoolGameEvent> onAskForRate;
  std::shared_ptr<VoidGameEvent> onAskForRateBySDK;
  std::vector<std::shared_ptr<Message>> messages;
};

TEST_F(RateManagerTest, TheMessageIsRaisedOnlyWhenGamesPlayedExceedTheStoredThreshold) {
  struct Case {
    const char* what;
    int started;
    int finished;
    // Left unset, the key stays absent and the manager has to supply its own default, expected to
    // be 10.
    std::optional<int> storedThreshold;
    std::optional<bool> needAsk;
    bool asked;
    // Asking does not move the threshold by itself, and the default is stored even when nothing is
    // asked.
    int thresholdAfter;
  };
  const std::vector<Case> cases = {
      {"new install, 5 + 5 is not above 10", 5, 5, std::nullopt, std::nullopt, false, 10},
      {"new install, 6 + 5 is above 10", 6, 5, std::nullopt, std::nullopt, true, 10},
      {"new install, six started and finished", 6, 6, std::nullopt, std::nullopt, true, 10},
      {"started games alone count", 11, 0, std::nullopt, std::nullopt, true, 10},
      {"a stored threshold is kept", 6, 6, 20, std::nullopt, false, 20},
      {"a stored threshold passed", 11, 10, 20, std::nullopt, true, 20},
      {"already rated", 30, 30, std::nullopt, false, false, 10},
  };
  for (const Case& c : cases) {
    NewInstall();
    Play(c.started, c.finished);
    // Stored values go in after NewInstall, which deletes these keys, and before OpenScene, which
    // reads them.
    if (c.storedThreshold) plat::PlayerPrefs::SetInt("numMissionForNextAskForRate", *c.storedThreshold);
    if (c.needAsk) plat::PlayerPrefs::SetInt("isNeedAskForRate", *c.needAsk ? 1 : 0);
    OpenScene();
    Wait(7);
    EXPECT_EQ(messages.size(), c.asked ? 1u : 0u) << c.what;
    EXPECT_EQ(Threshold(), c.thresholdAfter) << c.what;
    CloseScene();
  }
}

TEST_F(RateManagerTest, TheRatingMessageComesSixSecondsAfterTheStartAndOnlyThen) {
  NewInstall();
  Play(6, 6);
  OpenScene();
  Wait(5.8);
  EXPECT_TRUE(messages.empty());
  // With the frame from OpenScene this reaches about 6.2 s, so the message must fall between 5.9
  // and 6.2 s.
  Wait(0.3);
  ASSERT_EQ(messages.size(), 1u);
  ASSERT_NE(messages[0], nullptr);
  EXPECT_EQ(messages[0]->messageType, MessageType::AskForRate);
  EXPECT_EQ(messages[0]->messageReloadOnClose, MessageReloadOnClose::No);
  EXPECT_FALSE(messages[0]->optionalTexte.has_value());
  Wait(20);
  EXPECT_EQ(messages.size(), 1u) << "asked once per start";
}

TEST_F(RateManagerTest, AStartBeforeTheProfileIsLoadedWaitsForIt) {
  NewInstall();
  Play(6, 6);
  // Lowering the flag by hand imitates a profile that is still loading.
  store->isPreferencesInitOk = false;
  OpenScene();
  Wait(10);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Threshold(), -1) << "nothing is decided before the profile is there";
  store->isPreferencesInitOk = true;
  // The six seconds run from the moment the profile is ready. The 10 s already waited do not
  // count, or the message would come at once.
  Wait(5.8);
  EXPECT_TRUE(messages.empty());
  Wait(0.4);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(Threshold(), 10);
}

TEST_F(RateManagerTest, TheThresholdIsComparedOnlyWhenTheManagerStarts) {
  NewInstall();
  OpenScene();
  // These 40 games come after the start, so this run ignores them and only the next OpenScene
  // takes them into account.
  Play(20, 20);
  Wait(10);
  EXPECT_TRUE(messages.empty());
  OpenScene();
  Wait(7);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(RateManagerTest, RatingNowOpensTheStorePageAndIsNeverAskedAgain) {
  NewInstall();
  Play(6, 6);
  OpenScene();
  Wait(7);
  ASSERT_EQ(messages.size(), 1u);
  // No frame is stepped before the checks, so the answer has to be handled within Raise itself.
  onAskForRate->Raise(true);
  EXPECT_FALSE(PreferencesManager::IsNeedAskForRate());
  EXPECT_EQ(plat::ExternalUrl::Opened(), (std::vector<std::string>{"market://details?id=com.orvane.brisko2dino"}));

  messages.clear();
  // With 92 games against a threshold of 10, only the cleared flag can keep the manager silent.
  Play(40, 40);
  OpenScene();
  Wait(7);
  EXPECT_TRUE(messages.empty());
}

TEST_F(RateManagerTest, LaterMovesTheThresholdTenGamesOnFromWhatWasPlayed) {
  NewInstall();
  Play(7, 5);
  OpenScene();
  Wait(7);
  ASSERT_EQ(messages.size(), 1u);
  onAskForRate->Raise(false);
  // 7 started + 5 finished + 10 = 22. Counting on from the old threshold would give 20.
  EXPECT_EQ(Threshold(), 22);
  EXPECT_TRUE(PreferencesManager::IsNeedAskForRate());
  EXPECT_TRUE(plat::ExternalUrl::Opened().empty());

  messages.clear();
  Play(5, 5);  // 22 games: not above the new threshold
  OpenScene();
  Wait(7);
  EXPECT_TRUE(messages.empty());
  // One more started game makes 23, the first total above 22.
  Play(1, 0);
  OpenScene();
  Wait(7);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(RateManagerTest, TheAnswersAreHeardOnlyWhileTheManagerIsEnabled) {
  NewInstall();
  Play(3, 3);
  OpenScene();
  object->SetActive(false);
  onAskForRate->Raise(false);
  onAskForRateBySDK->Raise();
  // 10 is the default stored at the start. Had the disabled manager heard "later", this would be 3
  // + 3 + 10 = 16.
  EXPECT_EQ(Threshold(), 10);
  EXPECT_FALSE(PreferencesManager::IsNeedAskForRateBySDK());
  object->SetActive(true);
  onAskForRate->Raise(false);
  EXPECT_EQ(Threshold(), 16);
}

TEST_F(RateManagerTest, TheSystemDialogPathIsTakenAtTheNextStartInsteadOfTheThreshold) {
  struct Case {
    plat::RuntimePlatform platform;
    size_t messagesRaised;
    int thresholdAfter;
  };
  // On the iPhone no message is raised and the threshold moves to the 12 games played plus 5. The
  // other platforms fall back to the ordinary message and leave the threshold at 10.
  const std::vector<Case> cases = {
      {plat::RuntimePlatform::Android, 1, 10},
      {plat::RuntimePlatform::LinuxPlayer, 1, 10},
      {plat::RuntimePlatform::IPhonePlayer, 0, 12 + 5},
  };
  for (const Case& c : cases) {
    const std::string what = "platform " + std::to_string(static_cast<int>(c.platform));
    plat::DeviceInfo device = prefstest::Tablet();
    device.platform = c.platform;
    plat::Device::Set(device);
    NewInstall();
    OpenScene();
    onAskForRateBySDK->Raise();
    EXPECT_TRUE(PreferencesManager::IsNeedAskForRateBySDK()) << what;
    Play(6, 6);
    // This start saw no games and no flag, so neither path may raise anything even though 12 games
    // are now counted.
    Wait(7);
    EXPECT_TRUE(messages.empty()) << what << ": the flag is taken at the next start";

    OpenScene();
    Wait(5.8);
    // The flag survives until the delay has run out and is cleared only when the path is taken.
    EXPECT_TRUE(PreferencesManager::IsNeedAskForRateBySDK()) << what;
    Wait(0.3);
    EXPECT_FALSE(PreferencesManager::IsNeedAskForRateBySDK()) << what;
    Wait(10);
    // Only the system-dialog path runs, though the games played are above the threshold.
    EXPECT_EQ(messages.size(), c.messagesRaised) << what;
    if (!messages.empty()) {
      EXPECT_EQ(messages[0]->messageType, MessageType::AskForRate) << what;
    }
    EXPECT_EQ(Threshold(), c.thresholdAfter) << what;
    CloseScene();
  }
}

TEST_F(RateManagerTest, TheStorePageDependsOnThePlatform) {
  struct Case {
    plat::RuntimePlatform platform;
    std::string applicationIdentifier;
    std::string iOSStoreAddress;
    std::string expected;
  };
  const std::string ios = "/us/app/id1490000000?mt=8&action=write-review";
  const std::vector<Case> cases = {
      {plat::RuntimePlatform::Android, "com.orvane.brisko2dino", "", "market://details?id=com.orvane.brisko2dino"},
      {plat::RuntimePlatform::LinuxPlayer, "com.example.other", "", "market://details?id=com.example.other"},
      {plat::RuntimePlatform::IPhonePlayer, "com.orvane.brisko2dino", "", "itms-apps://itunes.apple.com" + ios},
      {plat::RuntimePlatform::IPhonePlayer, "", "https://apps.apple.com/", "https://apps.apple.com" + ios},
      {plat::RuntimePlatform::Android, "", "", ""},
  };
  NewInstall();
  RateManager* rate = OpenScene();
  // Each row overwrites the address on the one shared manager, so the default is remembered here
  // for rows that give none.
  const std::string defaultIOSStoreAddress = rate->_iOSStoreAddress;
  for (const Case& c : cases) {
    plat::DeviceInfo device = prefstest::Tablet();
    device.platform = c.platform;
    device.applicationIdentifier = c.applicationIdentifier;
    // The manager is not restarted between rows, so the device facts must be read when the address
    // is built.
    plat::Device::Set(device);
    rate->_iOSStoreAddress = c.iOSStoreAddress.empty() ? defaultIOSStoreAddress : c.iOSStoreAddress;
    EXPECT_EQ(rate->GetStoreReviewURL(), c.expected) << c.expected;

    plat::ExternalUrl::ClearOpened();
    // The previous row's answer cleared this flag. Without setting it again, the check below would
    // pass without proving anything.
    plat::PlayerPrefs::SetInt("isNeedAskForRate", 1);
    plat::LogCapture log;
    onAskForRate->Raise(true);
    // The flag is cleared even when there is no page to open.
    EXPECT_FALSE(PreferencesManager::IsNeedAskForRate());
    if (c.expected.empty()) {
      EXPECT_TRUE(plat::ExternalUrl::Opened().empty());
      EXPECT_TRUE(log.Contains("review page not opened"));
    } else {
      EXPECT_EQ(plat::ExternalUrl::Opened(), std::vector<std::string>{c.expected});
    }
  }
}

}  // namespace
