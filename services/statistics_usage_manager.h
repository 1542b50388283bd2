#pragma once
// StatisticsUsageManager: the six usage counters of each world of the active profile, and the
// form they make for the online-parameters request. Depends on frame/singleton.h, the save
// record's per-world table (read) and the preference store (written through it, in the .cpp);
// the store reaches it only through the sink that PreferenceStoreSink gives.
//
// Index: the active profile's table · counting · totals · the form for the server · the
// preference store's sink · hooks.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/game_world_id.h"
#include "frame/core/singleton.h"
#include "platform/net/http_types.h"
#include "profiles/save_game.h"
#include "profiles/stats_world.h"
#include "profiles/usage_statistics_sink.h"

class StatisticsUsageManager : public Singleton<StatisticsUsageManager> {
 public:
  // ---- the active profile's table ----------------------------------------------------------
  // Where the active profile's table is. Without a provider it is the running preference
  // store's active record; when there is none (or the provider gives nothing) every total is 0
  // and the form has no world.
  using StatsWorldsProvider = std::function<WorldTablePtr<StatsWorld>()>;
  static void SetStatsWorldsProvider(StatsWorldsProvider provider);

  // ---- counting (each change is stored in the active profile and saved) ---------------------
  // A game begins: the world's record is created when absent; one more started game, and one
  // more free game when isFreeGame.
  void SetStartedWorld(GameWorldID world, bool isFreeGame);
  // A game is finished: the world's record is created when absent; one more finished game.
  void SetFinisheddWorld(GameWorldID world);
  // One more found animal, quiz picture or video, only when the world already has a record
  // (what is found in a world never started is not counted).
  void AddAnimalToWorld(GameWorldID world) { Count(world, &StatsWorld::numberOfFoundAnimals); }
  void AddPhotoQuizToWorld(GameWorldID world) { Count(world, &StatsWorld::numberOfFoundQuiz); }
  void AddVideoToWorld(GameWorldID world) { Count(world, &StatsWorld::numberOfFoundVideos); }

  // ---- totals over every world of the active profile ----------------------------------------
  int32_t GetTotalOfStartedWorlds() const;
  int32_t GetTotalOfFinishedWorlds() const;

  // ---- the form for the server --------------------------------------------------------------
  // The form of the active profile's counters: for the i-th world of the table (from 0, in the
  // table's order) "world[i]" = the world's member name, then "numberOfStartedGames[i]",
  // "numberOfFinishedGames[i]", "numberOfFreeGames[i]", "numberOfFoundAnimals[i]",
  // "numberOfFoundQuiz[i]", "numberOfFoundVideos[i]" in decimal. The caller adds "userid".
  plat::FormFields GetStatsForServer() const;
  // The same form for a given table.
  static plat::FormFields GetStatsForServer(const WorldTable<StatsWorld>& statsWorlds);

  // ---- the preference store's sink ----------------------------------------------------------
  // The sink through which the preference store counts finds and takes the form: each call
  // goes to StatisticsUsageManager::Instance() (nothing when there is none). The application
  // installs it with PreferencesManagerBase::SetUsageStatistics at start.
  static std::shared_ptr<UsageStatisticsSink> PreferenceStoreSink();

  // ---- hooks --------------------------------------------------------------------------------
  // A named usage action of the advertising ("ZubAdsStart", "ZubAdsEnded", ...). Records
  // nothing in this edition.
  void StatStartAction(const std::string& action);

 private:
  // Adds one to a counter of an existing record (saturating) and stores the record.
  static void Count(GameWorldID world, int32_t StatsWorld::*counter);
  // Adds one to the counters of a record created when absent and stores it.
  static void CountGame(GameWorldID world, bool isFinished, bool isFreeGame);
  // Sum of one counter over the active profile's table, held within int32_t.
  static int32_t Total(int32_t StatsWorld::*counter);
};
