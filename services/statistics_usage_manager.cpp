/*
 * Keeps usage counters per world in the preference store and reads them back as totals and as a
 * form for the server. Counting takes a world's record from the store, raises one or two counters
 * and writes the whole record back, so these methods keep no numbers of their own. Reading goes
 * through ActiveTable, which prefers an installed provider to the store's current save.
 * ManagerSink leads the store's own events back to the manager.
 */
#include "services/statistics_usage_manager.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/runtime/log.h"
#include "profiles/preferences_manager.h"

namespace {

// A function-local static is built on first use, so a provider can be set before any manager
// exists, whatever the order of static initialisation.
StatisticsUsageManager::StatsWorldsProvider& Provider() {
  static StatisticsUsageManager::StatsWorldsProvider provider;
  return provider;
}

// Null when there is neither a provider nor a live store; the readers turn that into 0 or an empty
// form. The provider affects reading only, since counting writes to the store directly.
WorldTablePtr<StatsWorld> ActiveTable() {
  if (Provider()) return Provider()();
  if (!PreferencesManager::IsInstanceLive()) return nullptr;
  PreferencesManager* store = PreferencesManager::Instance();
  return store ? store->currentSaveGame->statsWorlds : nullptr;
}

// The preference store's sink: every call reaches the manager of the moment.
class ManagerSink : public UsageStatisticsSink {
 public:
  // The manager is looked up at each call, so the sink holds no pointer that could go stale;
  // without a manager the event is dropped.
  void AddAnimalToWorld(GameWorldID world) override {
    if (StatisticsUsageManager* stats = StatisticsUsageManager::Instance()) stats->AddAnimalToWorld(world);
  }
  void AddPhotoQuizToWorld(GameWorldID world) override {
    if (StatisticsUsageManager* stats = StatisticsUsageManager::Instance()) stats->AddPhotoQuizToWorld(world);
  }
  void AddVideoToWorld(GameWorldID world) override {
    if (StatisticsUsageManager* stats = StatisticsUsageManager::Instance()) stats->AddVideoToWorld(world);
  }
  plat::FormFields GetStatsForServer() override {
    StatisticsUsageManager* stats = StatisticsUsageManager::Instance();
    return stats ? stats->GetStatsForServer() : plat::FormFields{};
  }
};

// The running preference store; none (with a log line) when there is no store to count in.
PreferencesManager* Store(GameWorldID world) {
  // An id without a name counts as unknown, which keeps it from becoming a table entry.
  if (ToString(world).empty()) {
    plat::Log::Warning("StatisticsUsageManager: unknown world " + std::to_string(static_cast<int32_t>(world)) +
                       ", not counted");
    return nullptr;
  }
  PreferencesManager* store = PreferencesManager::IsInstanceExist() ? PreferencesManager::Instance() : nullptr;
  if (!store) plat::Log::Warning("StatisticsUsageManager: no preference store, not counted");
  return store;
}

void AddOne(int32_t& counter) {
  if (counter < std::numeric_limits<int32_t>::max()) ++counter;
}

}  // namespace

// ---- the active profile's table ---------------------------------------------------------------

void StatisticsUsageManager::SetStatsWorldsProvider(StatsWorldsProvider provider) {
  Provider() = std::move(provider);
}

// ---- counting ---------------------------------------------------------------------------------

void StatisticsUsageManager::SetStartedWorld(GameWorldID world, bool isFreeGame) {
  CountGame(world, false, isFreeGame);
}

void StatisticsUsageManager::SetFinisheddWorld(GameWorldID world) { CountGame(world, true, false); }

void StatisticsUsageManager::CountGame(GameWorldID world, bool isFinished, bool isFreeGame) {
  PreferencesManager* store = Store(world);
  if (!store) return;
  // A world without a record starts from a fresh one here, unlike in Count.
  StatsWorld stats = store->GetStatsWorldsForWorld(world).value_or(StatsWorld{});
  if (isFinished) {
    AddOne(stats.numberOfFinishedGames);
  } else {
    // A free game counts in both: 4 started and 1 free become 5 and 2.
    AddOne(stats.numberOfStartedGames);
    if (isFreeGame) AddOne(stats.numberOfFreeGames);
  }
  store->SetStatsWorldsForWorld(world, stats);
}

// The member pointer picks the counter to raise, so the method works for whichever field is
// passed. A world without a record is left as it is, with nothing stored.
void StatisticsUsageManager::Count(GameWorldID world, int32_t StatsWorld::*counter) {
  PreferencesManager* store = Store(world);
  if (!store) return;
  std::optional<StatsWorld> stats = store->GetStatsWorldsForWorld(world);
  if (!stats) return;
  AddOne((*stats).*counter);
  store->SetStatsWorldsForWorld(world, *stats);
}

// ---- totals -----------------------------------------------------------------------------------

int32_t StatisticsUsageManager::Total(int32_t StatsWorld::*counter) {
  const WorldTablePtr<StatsWorld> table = ActiveTable();
  if (!table) return 0;
  // Summed in 64 bits, as two large counters can already exceed 32. The result is held between 0
  // and the 32-bit maximum: worlds with 5, 2 and 0 give 7.
  int64_t sum = 0;
  for (const auto& [world, stats] : *table) sum += stats.*counter;
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(sum > kMax ? kMax : (sum < 0 ? 0 : sum));
}

int32_t StatisticsUsageManager::GetTotalOfStartedWorlds() const { return Total(&StatsWorld::numberOfStartedGames); }

int32_t StatisticsUsageManager::GetTotalOfFinishedWorlds() const {
  return Total(&StatsWorld::numberOfFinishedGames);
}

// ---- the form for the server ------------------------------------------------------------------

plat::FormFields StatisticsUsageManager::GetStatsForServer() const {
  const WorldTablePtr<StatsWorld> table = ActiveTable();
  if (!table) return {};
  return GetStatsForServer(*table);
}

plat::FormFields StatisticsUsageManager::GetStatsForServer(const WorldTable<StatsWorld>& statsWorlds) {
  plat::FormFields form;
  // Seven fields are added for each world, so two worlds reserve 14; keep the factor in step with
  // the lines below.
  form.reserve(statsWorlds.Size() * 7);
  int index = 0;
  for (const auto& [world, stats] : statsWorlds) {
    // The index is the position in the table, not the world's id, and ties the seven fields
    // together: the second world gives world[1], numberOfStartedGames[1] and so on.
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

// ---- the preference store's sink --------------------------------------------------------------

std::shared_ptr<UsageStatisticsSink> StatisticsUsageManager::PreferenceStoreSink() {
  return std::make_shared<ManagerSink>();
}

// ---- hooks ------------------------------------------------------------------------------------

void StatisticsUsageManager::StatStartAction(const std::string& action) { (void)action; }
