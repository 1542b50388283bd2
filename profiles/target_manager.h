#pragma once
// TargetManager: the application's target manager, with the dinosaur edition's list of
// target databases (one per world) and its game type. Depends on target_manager_base.h.

#include <cstdint>
#include <vector>

#include "profiles/target_manager_base.h"
#include "profiles/target_manager_reference.h"

enum class TargetManagerGameType : int32_t { Animal = 0, Dino = 1, Conte = 2, Pet = 3 };

class TargetManager : public TargetManagerBase {
  SAFARI_APPLICATION_SINGLETON(TargetManager, TargetManagerBase)

 public:
  // Authored field; read by nothing but GetGameType.
  TargetManagerGameType _targetGameType = TargetManagerGameType::Dino;

  // Starts with this edition's databases; an authored object may replace them before creation.
  TargetManager();

  TargetManagerGameType GetGameType() const { return _targetGameType; }

  // The five dinosaur worlds, each at "targets/" + world name + ".json" in the content.
  static std::vector<TargetManagerReference> DinoTargetDatabaseRefs();
};
