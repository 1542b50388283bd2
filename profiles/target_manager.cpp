/*
 * Gives the manager its table of worlds and database paths when it is constructed; each path is
 * built from the world's name, so the content file must carry exactly that name.
 */
#include "profiles/target_manager.h"

#include <string>

TargetManager::TargetManager() { _targetDatabaseAssetRefs = DinoTargetDatabaseRefs(); }

std::vector<TargetManagerReference> TargetManager::DinoTargetDatabaseRefs() {
  std::vector<TargetManagerReference> refs;
  for (GameWorldID world : {GameWorldID::dino, GameWorldID::dinodeux, GameWorldID::dinotrois,
                            GameWorldID::dinoquatre, GameWorldID::dinocinq}) {
    refs.push_back({world, "targets/" + std::string(ToString(world)) + ".json"});
  }
  return refs;
}
