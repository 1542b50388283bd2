#pragma once
// WorldMenuManager: serves the world catalogue to the whole system (the carousel's entries and
// the default world of scenes opened without one). Depends on singleton.h, the catalogue
// records and the preference store's availability keys.

#include <memory>
#include <string>
#include <vector>

#include "common/game_id.h"
#include "frame/core/singleton.h"
#include "menus/world_menu_database.h"
#include "common/world_menu_definition.h"

// Kept across scene loads: the catalogue is the same for the whole run.
class WorldMenuManager : public Singleton<WorldMenuManager> {
 public:
  // Authored fields.
  // The catalogue; when none is set at creation it is read from _worldMenuDatabaseFile.
  // Read-only: the manager serves it and nothing changes it through the manager.
  std::shared_ptr<const WorldMenuDatabase> _worldMenuDatabase;
  // Where the authored catalogue lies, below the content folder; empty for none.
  std::string _worldMenuDatabaseFile = "catalogue/world_menu_database.json";

  // With false every entry, the catalogue's own records in order; with true a new list of the
  // available entries in catalogue order (see IsAvailable). Empty without a catalogue. Either
  // list is the caller's own copy; its records are the catalogue's, read-only.
  std::vector<WorldMenuDefinitionRef> GetAllWorldMenuDefinitions(bool isOnlyGamesAvailable) const;
  // The edition this app is; None without a catalogue.
  GameID GetCurrentGameID() const;

  // An entry the carousel shows: not a demo, and either a world of this app, or another app
  // offered on the store (its availability key above 0), or marovek (no key, always shown).
  static bool IsAvailable(const WorldMenuDefinition& entry);

 protected:
  void Awake() override;
  void OnAwake() override;
};
