#pragma once
// UsageStatisticsSink: what the preference store tells the usage statistics (a find counted in a
// world) and asks of them (the form sent with the online parameters). Depends on common/ (the
// world ids) and the HTTP form type; the composition root installs the implementation.

#include "common/game_world_id.h"
#include "platform/net/http_types.h"

class UsageStatisticsSink {
 public:
  virtual ~UsageStatisticsSink() = default;

  // One more animal, quiz picture or video found in the world.
  virtual void AddAnimalToWorld(GameWorldID world) = 0;
  virtual void AddPhotoQuizToWorld(GameWorldID world) = 0;
  virtual void AddVideoToWorld(GameWorldID world) = 0;
  // The active profile's usage counters as the fields of the online-parameters request.
  virtual plat::FormFields GetStatsForServer() = 0;
};
