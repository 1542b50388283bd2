#pragma once
// StatsWorld: the usage counters of one world of a profile.
// Depends on nothing; the preference store updates them, the usage statistics send them.

#include <cstdint>

struct StatsWorld {
  int32_t numberOfStartedGames = 0;
  int32_t numberOfFinishedGames = 0;
  int32_t numberOfFreeGames = 0;
  int32_t numberOfFoundAnimals = 0;
  int32_t numberOfFoundQuiz = 0;
  int32_t numberOfFoundVideos = 0;

  friend bool operator==(const StatsWorld&, const StatsWorld&) = default;
};
