// StatisticsUsageManager: the form of usage counters sent with the online parameters, world by
// world in the table's order.

#include "services/statistics_usage_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/runtime.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs AsPairs(const plat::FormFields& form) {
  Pairs pairs;
  for (const plat::FormField& field : form) pairs.emplace_back(field.name, field.value);
  return pairs;
}

TEST(StatisticsUsageManagerTest, FormHasSevenFieldsPerWorldInTableOrder) {
  WorldTable<StatsWorld> table;
  // Inserted out of value order: the form follows the table, not the enumeration.
  table.Set(GameWorldID::dinotrois, StatsWorld{4, 2, 1, 17, 3, 2});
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
  EXPECT_TRUE(StatisticsUsageManager::GetStatsForServer(WorldTable<StatsWorld>{}).empty());
}

TEST(StatisticsUsageManagerTest, TheManagerReadsTheActiveProfilesTable) {
  plat::Runtime rt;
  StatisticsUsageManager* manager = StatisticsUsageManager::Instance();
  ASSERT_NE(manager, nullptr);
  StatisticsUsageManager::SetStatsWorldsProvider(nullptr);
  EXPECT_TRUE(manager->GetStatsForServer().empty());

  auto table = std::make_shared<WorldTable<StatsWorld>>();
  StatisticsUsageManager::SetStatsWorldsProvider([table] { return table; });
  EXPECT_TRUE(manager->GetStatsForServer().empty());
  table->Set(GameWorldID::dinodeux, StatsWorld{});
  const plat::FormFields form = manager->GetStatsForServer();
  ASSERT_EQ(form.size(), 7u);
  EXPECT_EQ(form[0].name, "world[0]");
  EXPECT_EQ(form[0].value, "dinodeux");
  StatisticsUsageManager::SetStatsWorldsProvider(nullptr);
}

}  // namespace
