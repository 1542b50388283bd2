#include "services/statistics_usage_manager.h"

#include <string>

namespace {

StatisticsUsageManager::StatsWorldsProvider& Provider() {
  static StatisticsUsageManager::StatsWorldsProvider provider;
  return provider;
}

}  // namespace

void StatisticsUsageManager::SetStatsWorldsProvider(StatsWorldsProvider provider) {
  Provider() = std::move(provider);
}

plat::FormFields StatisticsUsageManager::GetStatsForServer() const {
  const WorldTablePtr<StatsWorld> table = Provider() ? Provider()() : nullptr;
  if (!table) return {};
  return GetStatsForServer(*table);
}

plat::FormFields StatisticsUsageManager::GetStatsForServer(const WorldTable<StatsWorld>& statsWorlds) {
  plat::FormFields form;
  form.reserve(statsWorlds.Size() * 7);
  int index = 0;
  for (const auto& [world, stats] : statsWorlds) {
    const std::string i = "[" + std::to_string(index) + "]";
    form.push_back({"world" + i, std::string(ToString(world))});
    form.push_back({"numberOfStartedGames" + i, std::to_string(stats.numberOfStartedGames)});
    form.push_back({"numberOfFinishedGames" + i, std::to_string(stats.numberOfFinishedGames)});
    form.push_back({"numberOfFreeGames" + i, std::to_string(stats.numberOfFreeGames)});
    form.push_back({"numberOfFoundAnimals" + i, std::to_string(stats.numberOfFoundAnimals)});
    form.push_back({"numberOfFoundQuiz" + i, std::to_string(stats.numberOfFoundQuiz)});
    form.push_back({"numberOfFoundVideos" + i, std::to_string(stats.numberOfFoundVideos)});
    ++index;
  }
  return form;
}
