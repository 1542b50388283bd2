// ZubAdsManager: the ad list from the online parameters is replaced whole and lasts across
// scene loads; the stored lists, the priority and normal picks, and the overlay's freeze.

#include "services/zub_ads_manager.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"

namespace {

// The setter is given {a, b} and then {b}, and {b} alone is expected, so a setter that appended
// would fail here, and so would a list lost on the second scene load.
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

// ---- the stored lists, the picks and the overlay --------------------------------------------------

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/player_prefs.h"
#include "platform/runtime/random.h"
#include "platform/runtime/scene_manager.h"
#include "platform/runtime/time.h"
#include "tests/support/temp_dir.h"

namespace {

// With the default -1 the queue test expects an ad to be due already at position 4, where one with
// 5 still waits.
ZubAdsParamsOnLine Ad(int id, int posInQueue = -1) {
  ZubAdsParamsOnLine ad;
  ad.adsID = id;
  ad.adsPosInQueue = posInQueue;
  return ad;
}

// Gives each test a loaded scene, a manager that has run one frame, and preferences in a folder of
// its own. The frame matters: the first test expects the stored keys to exist by then.
class ZubAdsPicksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::PlayerPrefs::SetStoragePath((_dir.Path() / "prefs.json").string());
    plat::PlayerPrefs::DeleteAll();
    rt.Scenes().Register("Game", [](plat::Scene&) {});
    rt.Scenes().Register("ZubAdsScene", [](plat::Scene&) {});
    rt.Scenes().LoadScene("Game");
    manager = ZubAdsManager::Instance();
    ASSERT_NE(manager, nullptr);
    rt.StepFrames(1);
  }
  void TearDown() override { plat::PlayerPrefs::DeleteAll(); }
  // Writes the stored state past the manager, as raw text, so a test can start from any history,
  // malformed text included.
  void Store(const std::string& viewed, const std::string& completed, int position) {
    plat::PlayerPrefs::SetString("zubAdsViewed", viewed);
    plat::PlayerPrefs::SetString("zubAdsCompleted", completed);
    plat::PlayerPrefs::SetInt("zubAdsPosInQueue", position);
  }

  // Declared first so that it is destroyed last: the folder outlives the runtime.
  testsupport::TempDir _dir;
  plat::Runtime rt;
  ZubAdsManager* manager = nullptr;
};

TEST_F(ZubAdsPicksTest, TheKeysAreCreatedAtTheFirstFrameAndTheListsKeepTheirOrder) {
  EXPECT_TRUE(plat::PlayerPrefs::HasKey("zubAdsViewed"));
  EXPECT_TRUE(plat::PlayerPrefs::HasKey("zubAdsCompleted"));
  // The fallback -5 differs from the expected 0, so a missing key cannot pass as a stored zero.
  EXPECT_EQ(plat::PlayerPrefs::GetInt("zubAdsPosInQueue", -5), 0);
  manager->AddZubAdsViewed(2);
  manager->AddZubAdsViewed(7);
  manager->AddZubAdsViewed(2);  // moves to the end
  manager->AddZubAdsCompleted(7);
  manager->AddZubAdsCompleted(7);
  EXPECT_EQ(plat::PlayerPrefs::GetString("zubAdsViewed"), "7,2");
  EXPECT_EQ(plat::PlayerPrefs::GetString("zubAdsCompleted"), "7");
  manager->RemoveZubAdsCompleted(7);
  EXPECT_EQ(plat::PlayerPrefs::GetString("zubAdsCompleted"), "");
  // Unreadable parts are skipped, empty ones dropped.
  Store("3,,x1,4 ,5", "", 0);
  // Of the five parts, 3 and 5 are kept, the empty one is dropped, and both x1 and the 4 with its
  // trailing space count as unreadable.
  EXPECT_EQ(manager->GetZubAdsViewed(), (std::vector<int>{3, 5}));
  manager->ResetZubAds();
  EXPECT_TRUE(manager->GetZubAdsViewed().empty());
  EXPECT_EQ(manager->GetPosInQueue(), 0);
}

TEST_F(ZubAdsPicksTest, APriorityAdIsDueFromItsQueuePosition) {
  manager->SetZubAdsFromParamsOnLine({Ad(1, 5), Ad(2, -1)});
  // The order of calls matters from here: each isZubAdsAvailableForDisplayFirst() is expected to
  // move the stored position on by one, 3 to 4 to 5, and GetZubAdsIDForDisplayFirst() to leave it
  // alone.
  Store("", "", 3);
  EXPECT_TRUE(manager->isZubAdsAvailableForDisplayFirst());  // position 4
  EXPECT_EQ(manager->GetZubAdsIDForDisplayFirst(), 2);
  manager->AddZubAdsViewed(2);
  manager->AddZubAdsCompleted(2);
  EXPECT_EQ(manager->GetZubAdsIDForDisplayFirst(), 0) << "position 4: the 5 entry is not due yet";
  EXPECT_TRUE(manager->isZubAdsAvailableForDisplayFirst());  // the second request: position 5
  EXPECT_EQ(manager->GetZubAdsIDForDisplayFirst(), 1);
  // Shown meanwhile, it is no longer a priority.
  manager->AddZubAdsViewed(1);
  // Ad 1 was added to the viewed list and not to the completed one, so viewing alone ends its
  // priority.
  EXPECT_EQ(manager->GetZubAdsIDForDisplayFirst(), 0);
}

TEST_F(ZubAdsPicksTest, NormalPicks) {
  struct Case {
    const char* what;
    std::vector<ZubAdsParamsOnLine> ads;
    std::string viewed, completed;
    int expected;
  };
  // The last id in viewed is the ad shown last. In the final case that is 2, which leaves 1 as the
  // only candidate and makes the result certain despite the shuffle.
  const std::vector<Case> cases = {
      {"empty list", {}, "", "", 0},
      {"first new entry in list order", {Ad(4), Ad(5)}, "4", "4", 5},
      {"a leading id 0 is skipped", {Ad(0), Ad(6)}, "", "", 6},
      {"a single entry viewed and completed shows again", {Ad(3)}, "3", "3", 3},
      {"viewed without completion is never shown", {Ad(3)}, "3", "", 0},
      {"all viewed and completed: not the last shown", {Ad(1), Ad(2)}, "1,2", "1,2", 1},
  };
  for (const Case& c : cases) {
    manager->SetZubAdsFromParamsOnLine(c.ads);
    Store(c.viewed, c.completed, 0);
    EXPECT_EQ(manager->GetZubAdsIDForDisplay(), c.expected) << c.what;
  }
}

TEST_F(ZubAdsPicksTest, TheShuffleOfASeededRunIsTheSameEachTime) {
  std::vector<int> picks;
  for (int run = 0; run < 2; ++run) {
    // Seed, ad list and stored lists are all set again on each pass, so the second run starts
    // where the first did. Any of 1, 2 or 3 is a valid pick as long as both runs agree.
    plat::Random::InitState(42);
    manager->SetZubAdsFromParamsOnLine({Ad(1), Ad(2), Ad(3), Ad(4)});
    Store("1,2,3,4", "1,2,3,4", 0);
    picks.push_back(manager->GetZubAdsIDForDisplay());
  }
  EXPECT_EQ(picks[0], picks[1]);
  EXPECT_NE(picks[0], 4) << "never the ad shown last";
}

// IsAdsEnded() reads true while the overlay is up and false before and after it, so go by these
// checks and not by the name.
TEST_F(ZubAdsPicksTest, TheOverlayFreezesTimeAndSoundUntilItIsClosed) {
  manager->ShowZubAds();  // nothing to show: only the error
  EXPECT_FALSE(manager->IsAdsEnded());
  manager->SetZubAdsFromParamsOnLine({Ad(1)});
  manager->ShowZubAds();
  EXPECT_TRUE(manager->IsAdsEnded()) << "up from its start";
  // Time and sound are checked before a frame is stepped, so the freeze must come from
  // ShowZubAds() itself, while the second scene gets three frames to appear.
  EXPECT_EQ(plat::Time::TimeScale(), 0);
  EXPECT_TRUE(rt.AudioPaused());
  rt.StepFrames(3);
  EXPECT_EQ(rt.Scenes().SceneCount(), 2);
  manager->AdsCloseEvent();
  rt.StepFrames(3);
  EXPECT_FALSE(manager->IsAdsEnded());
  EXPECT_EQ(plat::Time::TimeScale(), 1);
  EXPECT_FALSE(rt.AudioPaused());
  EXPECT_EQ(rt.Scenes().SceneCount(), 1);
}

}  // namespace
