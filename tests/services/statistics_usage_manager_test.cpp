// StatisticsUsageManager: the form of usage counters sent with the online parameters, world by
// world in the table's order; the counting of games and finds in the active profile, saved with
// it; the totals the rating prompt reads.

#include "services/statistics_usage_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/runtime.h"
#include "profiles/preferences_manager.h"
#include "tests/profiles/preferences_testing.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Flattens the form into pairs that gtest can compare and print. A vector keeps order and repeated
// names, so a field out of place fails the test.
Pairs AsPairs(const plat::FormFields& form) {
  Pairs pairs;
  for (const plat::FormField& field : form) pairs.emplace_back(field.name, field.value);
  return pairs;
}

TEST(StatisticsUsageManagerTest, FormHasSevenFieldsPerWorldInTableOrder) {
  WorldTable<StatsWorld> table;
  // Inserted out of value order: the form follows the table, not the enumeration.
  table.Set(GameWorldID::dinotrois, StatsWorld{4, 2, 1, 17, 3, 2});
  // The values are positional: started, finished, free, animals, quiz, videos. The index in the
  // field names is the row's place in the table, so dino gets 1 for being inserted second.
  table.Set(GameWorldID::dino, StatsWorld{1, 0, 0, 5, 0, 123456});
  const Pairs expected = {
      {"world[0]", "dinotrois"},
      {"numberOfStartedGames[0]", "4"},
      {"numberOfFinishedGames[0]", "2"},
      {"numberOfFreeGames[0]", "1"},
      {"numberOfFoundAnimals[0]", "17"},
      {"numberOfFoundQuiz[0]", "3"},
      {"numberOfFoundVideos[0]", "2"},
      {"world[1]", "dino"},
      {"numberOfStartedGames[1]", "1"},
      {"numberOfFinishedGames[1]", "0"},
      {"numberOfFreeGames[1]", "0"},
      {"numberOfFoundAnimals[1]", "5"},
      {"numberOfFoundQuiz[1]", "0"},
      {"numberOfFoundVideos[1]", "123456"},
  };
  EXPECT_EQ(AsPairs(StatisticsUsageManager::GetStatsForServer(table)), expected);
  // A table without worlds gives no fields at all, rather than fields holding zero.
  EXPECT_TRUE(StatisticsUsageManager::GetStatsForServer(WorldTable<StatsWorld>{}).empty());
}

TEST(StatisticsUsageManagerTest, TheManagerReadsTheActiveProfilesTable) {
  plat::Runtime rt;
  StatisticsUsageManager* manager = StatisticsUsageManager::Instance();
  ASSERT_NE(manager, nullptr);
  // With no provider and no preference store in this test, the form is expected to be empty rather
  // than the call failing.
  StatisticsUsageManager::SetStatsWorldsProvider(nullptr);
  EXPECT_TRUE(manager->GetStatsForServer().empty());

  auto table = std::make_shared<WorldTable<StatsWorld>>();
  // The lambda shares ownership of the table, so the row set below is visible to the manager
  // without registering the provider again.
  StatisticsUsageManager::SetStatsWorldsProvider([table] { return table; });
  EXPECT_TRUE(manager->GetStatsForServer().empty());
  // A record whose counters are all zero still counts as a world and sends its seven fields.
  table->Set(GameWorldID::dinodeux, StatsWorld{});
  const plat::FormFields form = manager->GetStatsForServer();
  ASSERT_EQ(form.size(), 7u);
  EXPECT_EQ(form[0].name, "world[0]");
  EXPECT_EQ(form[0].value, "dinodeux");
  // The provider is static and would otherwise keep serving this table to later tests.
  StatisticsUsageManager::SetStatsWorldsProvider(nullptr);
}

// ---- counting in the active profile ------------------------------------------------------------

class StatisticsCountingTest : public prefstest::PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    store = Launch();
    ASSERT_NE(store, nullptr);
    stats = StatisticsUsageManager::Instance();
    ASSERT_NE(stats, nullptr);
  }
  PreferencesManager* store = nullptr;
  StatisticsUsageManager* stats = nullptr;
};

TEST_F(StatisticsCountingTest, GamesCreateTheRecordFindsOnlyCountInAWorldAlreadyStarted) {
  using S = StatisticsUsageManager;
  // One action and the record expected afterwards for the given world; an empty optional means
  // that no record may exist.
  struct Step {
    const char* what;
    std::function<void(S&)> action;
    GameWorldID world;
    std::optional<StatsWorld> expected;
  };
  // The steps share one profile and build on each other, so their order is part of the test. A
  // free game raises both the started and the free counter, which takes {1, 0, 0, ...} to {2, 0,
  // 1, ...}.
  const std::vector<Step> steps = {
      {"an animal found before any game", [](S& s) { s.AddAnimalToWorld(GameWorldID::dino); }, GameWorldID::dino,
       std::nullopt},
      {"a quiz picture before any game", [](S& s) { s.AddPhotoQuizToWorld(GameWorldID::dino); }, GameWorldID::dino,
       std::nullopt},
      {"a video before any game", [](S& s) { s.AddVideoToWorld(GameWorldID::dino); }, GameWorldID::dino,
       std::nullopt},
      {"a game started", [](S& s) { s.SetStartedWorld(GameWorldID::dino, false); }, GameWorldID::dino,
       StatsWorld{1, 0, 0, 0, 0, 0}},
      {"a free game started", [](S& s) { s.SetStartedWorld(GameWorldID::dino, true); }, GameWorldID::dino,
       StatsWorld{2, 0, 1, 0, 0, 0}},
      {"an animal found", [](S& s) { s.AddAnimalToWorld(GameWorldID::dino); }, GameWorldID::dino,
       StatsWorld{2, 0, 1, 1, 0, 0}},
      {"a quiz picture", [](S& s) { s.AddPhotoQuizToWorld(GameWorldID::dino); }, GameWorldID::dino,
       StatsWorld{2, 0, 1, 1, 1, 0}},
      {"a video", [](S& s) { s.AddVideoToWorld(GameWorldID::dino); }, GameWorldID::dino,
       StatsWorld{2, 0, 1, 1, 1, 1}},
      {"a game finished", [](S& s) { s.SetFinisheddWorld(GameWorldID::dino); }, GameWorldID::dino,
       StatsWorld{2, 1, 1, 1, 1, 1}},
      {"a finish without a start still makes the record", [](S& s) { s.SetFinisheddWorld(GameWorldID::dinotrois); },
       GameWorldID::dinotrois, StatsWorld{0, 1, 0, 0, 0, 0}},
      {"another world is left alone", [](S&) {}, GameWorldID::dinodeux, std::nullopt},
  };
  // The id picks the save file that is read back after each step.
  const int user = store->currentUserId;
  for (const Step& step : steps) {
    step.action(*stats);
    EXPECT_EQ(store->GetStatsWorldsForWorld(step.world), step.expected) << step.what;
    // Every change is saved at once.
    const SaveGamePtr saved = FromFile(user);
    // Fatal, because the saved game is dereferenced just below.
    ASSERT_NE(saved, nullptr) << step.what;
    const StatsWorld* inFile = saved->statsWorlds->Find(step.world);
    // Find gives a null pointer for an absent world. Turning it into an optional lets file and
    // memory be held to the same expectation, including "no record".
    EXPECT_EQ(inFile ? std::optional<StatsWorld>(*inFile) : std::nullopt, step.expected) << step.what;
  }
  EXPECT_EQ(stats->GetTotalOfStartedWorlds(), 2);
  // One finish in dino plus the one in dinotrois that had no start.
  EXPECT_EQ(stats->GetTotalOfFinishedWorlds(), 2);
}

TEST_F(StatisticsCountingTest, CountersFollowTheActiveProfile) {
  // Kept so that the test can come back to this profile after working in another.
  const int first = store->currentUserId;
  stats->SetStartedWorld(GameWorldID::dino, false);
  stats->SetStartedWorld(GameWorldID::dinodeux, false);
  stats->SetFinisheddWorld(GameWorldID::dino);

  const int second = store->CreateNewUser();
  store->ChangeCurrentUser(second);
  EXPECT_EQ(stats->GetTotalOfStartedWorlds(), 0);
  EXPECT_TRUE(stats->GetStatsForServer().empty()) << "a new profile sends no statistics fields";
  stats->SetStartedWorld(GameWorldID::dinocinq, true);
  // 1 and not 3: the two games started in the first profile do not carry over.
  EXPECT_EQ(stats->GetTotalOfStartedWorlds(), 1);

  store->ChangeCurrentUser(first);
  // The total spans worlds, one start in dino and one in dinodeux, and is unchanged by the time
  // spent in the second profile.
  EXPECT_EQ(stats->GetTotalOfStartedWorlds(), 2);
  EXPECT_EQ(stats->GetTotalOfFinishedWorlds(), 1);
  EXPECT_FALSE(store->GetStatsWorldsForWorld(GameWorldID::dinocinq).has_value());
}

TEST_F(StatisticsCountingTest, TheOnlineParametersFormCarriesTheProfilesWorldsInTheOrderTheyWereFirstPlayed) {
  // Storing a known identifier lets the userid field be compared exactly.
  plat::PlayerPrefs::SetString("UniqueAppID", "638700000000000001");
  EXPECT_EQ(AsPairs(PreferencesManager::GetParamsOnlineForm()), (Pairs{{"userid", "638700000000000001"}}));

  stats->SetStartedWorld(GameWorldID::dinoquatre, true);
  stats->AddAnimalToWorld(GameWorldID::dinoquatre);
  stats->SetStartedWorld(GameWorldID::dino, false);
  stats->SetFinisheddWorld(GameWorldID::dino);
  stats->AddVideoToWorld(GameWorldID::dino);
  // Counting again in dinoquatre after dino was added must not move it: it keeps index 0.
  stats->AddPhotoQuizToWorld(GameWorldID::dinoquatre);
  const Pairs expected = {
      {"world[0]", "dinoquatre"},
      {"numberOfStartedGames[0]", "1"},
      {"numberOfFinishedGames[0]", "0"},
      {"numberOfFreeGames[0]", "1"},
      {"numberOfFoundAnimals[0]", "1"},
      {"numberOfFoundQuiz[0]", "1"},
      {"numberOfFoundVideos[0]", "0"},
      {"world[1]", "dino"},
      {"numberOfStartedGames[1]", "1"},
      {"numberOfFinishedGames[1]", "1"},
      {"numberOfFreeGames[1]", "0"},
      {"numberOfFoundAnimals[1]", "0"},
      {"numberOfFoundQuiz[1]", "0"},
      {"numberOfFoundVideos[1]", "1"},
      {"userid", "638700000000000001"},
  };
  // The world fields come first and userid closes the form.
  EXPECT_EQ(AsPairs(PreferencesManager::GetParamsOnlineForm()), expected);
}

TEST_F(StatisticsCountingTest, AWorldThatIsNoMemberIsRefusedAndACounterStopsAtItsLimit) {
  plat::LogCapture log;
  // The cast makes a value outside the enumeration. It must be logged and must leave no record
  // behind.
  stats->SetStartedWorld(static_cast<GameWorldID>(999), false);
  EXPECT_TRUE(log.Contains("unknown world 999"));
  EXPECT_EQ(store->GetStatsWorlds()->Size(), 0u);

  // Writing the record directly puts the counters at their limit without two billion calls.
  store->SetStatsWorldsForWorld(GameWorldID::dino, StatsWorld{INT32_MAX, INT32_MAX, 0, INT32_MAX, 0, 0});
  stats->SetStartedWorld(GameWorldID::dino, false);
  stats->AddAnimalToWorld(GameWorldID::dino);
  // Started games and animals were both at the limit, so the two calls above leave the record as
  // it was.
  EXPECT_EQ(store->GetStatsWorldsForWorld(GameWorldID::dino), (StatsWorld{INT32_MAX, INT32_MAX, 0, INT32_MAX, 0, 0}));
  store->SetStatsWorldsForWorld(GameWorldID::dinodeux, StatsWorld{5, 1, 0, 0, 0, 0});
  // The true sum is INT32_MAX + 5, so the total has to stop at the limit as well as the single
  // counters.
  EXPECT_EQ(stats->GetTotalOfStartedWorlds(), INT32_MAX) << "the total does not wrap round";
}

// Uses a plain TEST because the fixture above launches a preference store, and this case needs
// there to be none.
TEST(StatisticsWithoutStoreTest, CountingWithoutAPreferenceStoreLogsAndCreatesNone) {
  plat::Runtime rt;
  plat::LogCapture log;
  // Removes any provider left from elsewhere, so the manager has no other source of counters.
  StatisticsUsageManager::SetStatsWorldsProvider(nullptr);
  StatisticsUsageManager* stats = StatisticsUsageManager::Instance();
  ASSERT_NE(stats, nullptr);
  stats->SetStartedWorld(GameWorldID::dino, false);
  stats->AddVideoToWorld(GameWorldID::dino);
  // Counting must not bring the store into being as a side effect.
  EXPECT_FALSE(PreferencesManager::IsInstanceExist());
  // One line for each of the two calls, so neither is dropped silently.
  EXPECT_EQ(log.Count("no preference store, not counted"), 2);
  EXPECT_EQ(stats->GetTotalOfStartedWorlds(), 0);
}

}  // namespace
