/*
 * Keeps the target database of the current world loaded and answers lookups from it. Update polls
 * GameStateManager; when the world changes, FollowCurrentWorld drops the old database and starts
 * the LoadDatabase routine, which installs the new one if its load number is still the latest. In
 * between, and after a failed load, _targetDatabase is null and the lookups return nothing. The
 * functions on names work from the id enumeration and need no database.
 */
#include "profiles/target_manager_base.h"

#include "frame/core/game_state_manager.h"
#include "common/world_menu_definition.h"
#include "platform/assets/assets.h"
#include "platform/runtime/log.h"

namespace {

// Every occurrence of part removed from text.
std::string RemoveAll(std::string text, const std::string& part) {
  // An empty part would be found at the same place for ever and the loop would not end.
  if (part.empty()) return text;
  // The search resumes where the cut was made, so a match formed across the cut is not seen:
  // removing "ab" from "aabb" leaves "ab".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
    text.erase(at, part.size());
  }
  return text;
}

}  // namespace

// ---- lookups ----

CibleDefinitionRef TargetManagerBase::GetByID(CibleDefinitionID id) const {
  if (!_targetDatabase) return nullptr;
  return _targetDatabase->GetByID(id, 1);
}

CibleDefinitionRef TargetManagerBase::Get(const std::string& name) const {
  if (!_targetDatabase) return nullptr;
  return _targetDatabase->Get(name);
}

std::vector<CibleDefinitionRef> TargetManagerBase::GetAll() const {
  if (!_targetDatabase) return {};
  return _targetDatabase->GetAll();
}

std::vector<CibleDefinitionRef> TargetManagerBase::GetAllVariationsByID(CibleDefinitionID id) const {
  std::vector<CibleDefinitionRef> found;
  if (!_targetDatabase) return found;
  for (const CibleDefinitionRef& definition : _targetDatabase->dataAsArray) {
    if (definition && definition->id == id) found.push_back(definition);
  }
  return found;
}

std::vector<CibleDefinitionRef> TargetManagerBase::GetAllByWorldID(GameWorldID world,
                                                                   bool isOnlyFirstVariation) const {
  std::vector<CibleDefinitionRef> found;
  if (!_targetDatabase) return found;
  for (const CibleDefinitionRef& definition : _targetDatabase->dataAsArray) {
    if (!definition || definition->gameWorldID != world) continue;
    if (isOnlyFirstVariation && definition->idVariation > 1) continue;
    found.push_back(definition);
  }
  return found;
}

// ---- names ----

std::vector<std::string> TargetManagerBase::GetAllReferenceByWorldID(GameWorldID world) {
  // The trailing underscore keeps similar worlds apart: "dino_" is not found in a name that starts
  // with "dinodeux_".
  const std::string prefix = std::string(ToString(world)) + "_";
  std::vector<std::string> names;
  if (prefix.size() == 1) return names;  // a value that is no world
  for (const EnumEntry<CibleDefinitionID>& entry : CibleDefinitionIDEntries()) {
    const std::string name(entry.name);
    if (name.find(prefix) == std::string::npos) continue;
    names.push_back(RemoveAll(name, prefix));
  }
  return names;
}

std::string TargetManagerBase::TargetReferenceNameById(CibleDefinitionID id) {
  const std::string name(ToString(id));
  const std::size_t underscore = name.find('_');
  if (underscore == std::string::npos) return name;
  return name.substr(underscore + 1);
}

GameWorldID TargetManagerBase::TargetGameWorldById(CibleDefinitionID id) {
  const std::string name(ToString(id));
  // Without an underscore find gives npos and substr takes the whole name.
  const std::string part = name.substr(0, name.find('_'));
  if (const std::optional<GameWorldID> world = GameWorldIDFromString(part)) return *world;
  plat::Log::Error("Impossible de convertir world " + part + " en enum GameWorldID)");
  return GameWorldID::None;
}

// ---- following the current world ----

void TargetManagerBase::Awake() {
  _persistent = true;
  Singleton<TargetManagerBase>::Awake();
}

void TargetManagerBase::Update() { FollowCurrentWorld(); }

void TargetManagerBase::FollowCurrentWorld() {
  if (Singleton<>::Quitting || !GameStateManager::IsInstanceExist()) return;
  const GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr) return;
  const std::shared_ptr<const WorldMenuDefinition>& current = state->currentWorldMenuDefinition();
  if (!current) return;
  const GameWorldID world = current->gameWorldID;
  // _gameWorldID is set when a load starts, not when it succeeds, so a database that failed to
  // load is not requested again on every frame, only after _gameWorldID has moved to another
  // world.
  if (world == GameWorldID::None || world == _gameWorldID) return;

  const TargetManagerReference* reference = nullptr;
  for (const TargetManagerReference& candidate : _targetDatabaseAssetRefs) {
    if (candidate.gameWorldID == world) {
      reference = &candidate;
      break;
    }
  }
  if (reference == nullptr) return;  // keeps the previous database; checked again next frame
  // Nothing has been changed yet, so the request is made on the first update after the lock is
  // lifted.
  if (state->isWorldVerrouDownload) return;

  // Raising the number before the routine starts makes a load that is still waiting stale.
  const int32_t loadId = ++_currentLoadId;
  _isLoaded = false;
  ReleaseDatabase();
  _gameWorldID = world;
  StartRoutine(LoadDatabase(loadId, reference->assetReference));
}

std::shared_ptr<plat::AssetOperation<plat::BinaryAsset>> TargetManagerBase::StartDatabaseLoad(
    const std::string& assetReference) {
  return plat::Assets::LoadBytesAsync(assetReference);
}

// The path is taken by value because the routine outlives the call: a reference into
// _targetDatabaseAssetRefs could dangle across the co_await.
plat::Routine TargetManagerBase::LoadDatabase(int32_t loadId, std::string assetReference) {
  std::shared_ptr<plat::AssetOperation<plat::BinaryAsset>> operation =
      StartDatabaseLoad(assetReference);
  std::shared_ptr<plat::AsyncOperation> waited = operation;
  co_await waited;
  if (loadId != _currentLoadId) {
    plat::Assets::Release(operation);  // a later request has started: this one is dropped
    co_return;
  }
  std::shared_ptr<TargetDatabase> database;
  if (operation->Succeeded() && operation->Result()) {
    database = TargetDatabase::FromJsonText(operation->Result()->Text(), assetReference);
  }
  if (!database) {
    plat::Assets::Release(operation);
    plat::Log::Error("Attention : TargetManager => TargetDatabase non défini");
    co_return;
  }
  // The operation is kept as long as the database and released with it in ReleaseDatabase; the
  // branches for a late or failed load release it themselves.
  _loadHandle = std::move(operation);
  _targetDatabase = std::move(database);
  _isLoaded = true;
}

void TargetManagerBase::ReleaseDatabase() {
  _targetDatabase.reset();
  if (_loadHandle) {
    plat::Assets::Release(_loadHandle);
    _loadHandle.reset();
  }
}

void TargetManagerBase::OnDestroy() {
  ++_currentLoadId;  // a load still running completes into nothing
  _isLoaded = false;
  ReleaseDatabase();
}
