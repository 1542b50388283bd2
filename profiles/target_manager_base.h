#pragma once
// TargetManagerBase: holds the target database of the run state's current world, loading it
// in the background whenever that world changes, and answers every lookup of definitions.
// Depends on singleton.h, the run state (current world), target_database.h and platform/assets.
//
// Following the current world, once per frame: a world that is set, not None, not the one last
// requested, that has an entry in _targetDatabaseAssetRefs and is not waiting for its content
// download starts a new request: the database in use is released at once and the entry's asset
// is loaded. A completion that is not the latest request is dropped, so choosing A then B before
// A has loaded ends with B only. Lookups without a database answer nothing, without a log line.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/cible_definition_id.h"
#include "common/game_world_id.h"
#include "frame/core/singleton.h"
#include "common/cible_definition.h"
#include "platform/assets/asset_operation.h"
#include "platform/assets/binary_asset.h"
#include "platform/runtime/routine.h"
#include "profiles/target_database.h"
#include "profiles/target_manager_reference.h"

class TargetManagerBase : public Singleton<TargetManagerBase> {
 public:
  // Authored fields: one entry per world that has targets.
  std::vector<TargetManagerReference> _targetDatabaseAssetRefs;

  // ---- lookups in the database in use, in array order ----
  // The first variation of the target.
  CibleDefinitionRef GetByID(CibleDefinitionID id) const;
  // The definition with that asset name ("dino_trex1").
  CibleDefinitionRef Get(const std::string& name) const;
  // The database's array (empty without a database). A copy of the pointers, so a caller may
  // keep it across a change of world.
  std::vector<CibleDefinitionRef> GetAll() const;
  // Every definition of the target, all variations.
  std::vector<CibleDefinitionRef> GetAllVariationsByID(CibleDefinitionID id) const;
  // The definitions of the world; with isOnlyFirstVariation those of a variation above 1 are
  // left out.
  std::vector<CibleDefinitionRef> GetAllByWorldID(GameWorldID world,
                                                  bool isOnlyFirstVariation) const;

  // ---- names, without a database ----
  // Every target name of the world in value order, with the world's prefix removed
  // ("trex" for dino_trex).
  static std::vector<std::string> GetAllReferenceByWorldID(GameWorldID world);
  // The id's member name after its first "_" (the whole name when there is none).
  static std::string TargetReferenceNameById(CibleDefinitionID id);
  // The world named by the part of the id's member name before its first "_"; None, logged,
  // when that part names no world.
  static GameWorldID TargetGameWorldById(CibleDefinitionID id);

  // ---- state ----
  std::shared_ptr<const TargetDatabase> GetDB() const { return _targetDatabase; }
  // Whether the latest request completed with a database.
  bool isLoaded() const { return _isLoaded; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The asynchronous load of one database asset (platform/assets, bytes of the JSON file).
  static std::shared_ptr<plat::AssetOperation<plat::BinaryAsset>> StartDatabaseLoad(
      const std::string& assetReference);
  // Releases the database in use and its load, if any.
  void ReleaseDatabase();

  // The load of the database in use.
  std::shared_ptr<plat::AssetOperation<plat::BinaryAsset>> _loadHandle;
  std::shared_ptr<TargetDatabase> _targetDatabase;
  // The world whose database was last requested.
  GameWorldID _gameWorldID = GameWorldID::None;
  // Number of the latest load request.
  int32_t _currentLoadId = 0;
  bool _isLoaded = false;

 private:
  void FollowCurrentWorld();
  plat::Routine LoadDatabase(int32_t loadId, std::string assetReference);
};
