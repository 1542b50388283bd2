#pragma once
// TargetManagerReference: which addressable asset holds a world's target database. Depends on
// common/game_world_id.h; the target manager holds an authored list of them.

#include <string>

#include "common/game_world_id.h"

struct TargetManagerReference {
  GameWorldID gameWorldID = GameWorldID::None;
  // The key of the world's TargetDatabase in the addressable content.
  std::string assetReference;

  friend bool operator==(const TargetManagerReference&, const TargetManagerReference&) = default;
};
