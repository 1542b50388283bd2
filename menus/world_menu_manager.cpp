/*
 * Loads the world catalogue once when the manager wakes, then answers queries from it without
 * changing it. A missing catalogue is logged and leaves the queries with empty answers.
 */
#include "menus/world_menu_manager.h"

#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "profiles/preferences_manager.h"

void WorldMenuManager::Awake() {
  _persistent = true;
  Singleton<WorldMenuManager>::Awake();
}

void WorldMenuManager::OnAwake() {
  // A catalogue assigned beforehand wins; the file is then not read.
  if (!_worldMenuDatabase && !_worldMenuDatabaseFile.empty()) {
    _worldMenuDatabase =
        WorldMenuDatabase::LoadFile(plat::Paths::ContentPath() + "/" + _worldMenuDatabaseFile);
  }
  if (!_worldMenuDatabase) {
    plat::Log::Error("Attention : WorldMenuManager => _worldMenuDatabase non défini");
  }
}

std::vector<WorldMenuDefinitionRef> WorldMenuManager::GetAllWorldMenuDefinitions(
    bool isOnlyGamesAvailable) const {
  if (!_worldMenuDatabase) return {};
  if (!isOnlyGamesAvailable) return _worldMenuDatabase->worldMenus;
  std::vector<WorldMenuDefinitionRef> available;
  for (const WorldMenuDefinitionRef& entry : _worldMenuDatabase->worldMenus) {
    // Null entries are dropped here, whereas the unfiltered list returns them as they stand.
    if (entry && IsAvailable(*entry)) available.push_back(entry);
  }
  return available;
}

GameID WorldMenuManager::GetCurrentGameID() const {
  return _worldMenuDatabase ? _worldMenuDatabase->currentGameID : GameID::None;
}

bool WorldMenuManager::IsAvailable(const WorldMenuDefinition& entry) {
  // Tested first, so a demo stays hidden even when its external ID is None or marovek.
  if (entry.isDemo) return false;
  if (entry.externalGameID == GameID::None) return true;
  if (entry.externalGameID == GameID::marovek) return true;
  return PreferencesManager::isGamesAvailableOnStore(entry.externalGameID);
}
