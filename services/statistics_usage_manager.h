#pragma once
// StatisticsUsageManager: the usage counters of the active profile's worlds, turned into the
// form sent with the online-parameters request. Depends on frame/singleton.h, the save record's
// per-world table and the HTTP form fields.
//
// Only the form for the server is here so far; the counting operations build on it.

#include <functional>

#include "frame/singleton.h"
#include "platform/net/http_types.h"
#include "profiles/save_game.h"

// ---- for the preference store (includes) ----
#include <optional>

#include "profiles/preferences_manager.h"
// ---- end of the preference store's includes ----

class StatisticsUsageManager : public Singleton<StatisticsUsageManager> {
 public:
  // Where the active profile's table is; the preference store sets it. Without one (or when
  // it gives nothing) the form has no world.
  using StatsWorldsProvider = std::function<WorldTablePtr<StatsWorld>()>;
  static void SetStatsWorldsProvider(StatsWorldsProvider provider);

  // The form of the active profile's counters: for the i-th world of the table (from 0, in the
  // table's order) "world[i]" = the world's member name, then "numberOfStartedGames[i]",
  // "numberOfFinishedGames[i]", "numberOfFreeGames[i]", "numberOfFoundAnimals[i]",
  // "numberOfFoundQuiz[i]", "numberOfFoundVideos[i]" in decimal. The caller adds "userid".
  plat::FormFields GetStatsForServer() const;
  // The same form for a given table.
  static plat::FormFields GetStatsForServer(const WorldTable<StatsWorld>& statsWorlds);

  // ---- for the preference store (what a profile has found) ----
  // One more found animal, quiz picture or video in the world's counters of the active profile,
  // only when the world already has a counters record; the profile is then saved.
  void AddAnimalToWorld(GameWorldID world) { Count(world, &StatsWorld::numberOfFoundAnimals); }
  void AddPhotoQuizToWorld(GameWorldID world) { Count(world, &StatsWorld::numberOfFoundQuiz); }
  void AddVideoToWorld(GameWorldID world) { Count(world, &StatsWorld::numberOfFoundVideos); }

 private:
  static void Count(GameWorldID world, int32_t StatsWorld::*counter) {
    PreferencesManager* store = PreferencesManager::Instance();
    if (!store) return;
    std::optional<StatsWorld> stats = store->GetStatsWorldsForWorld(world);
    if (!stats) return;
    (*stats).*counter += 1;
    store->SetStatsWorldsForWorld(world, *stats);
  }
  // ---- end of the preference store's block ----
};
