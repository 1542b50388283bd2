#pragma once
// WorldMenuDatabase: the authored world catalogue, the edition this app is and its entries in
// display order. Depends on world_menu_definition.h; authored as JSON under content/catalogue/.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/game_id.h"
#include "common/world_menu_definition.h"

class WorldMenuDatabase {
 public:
  // The edition this app is.
  GameID currentGameID = GameID::None;
  // The catalogue in display order; the entries are read-only once made.
  std::vector<WorldMenuDefinitionRef> worldMenus;

  // Format: {"currentGameID": "dino", "worldMenus": [ {WorldMenuDefinition fields}, ... ]}.
  // Text that does not parse, or is no object, is logged and gives nothing; bad fields and
  // entries are logged and skipped (origin names the source in log lines).
  static std::shared_ptr<WorldMenuDatabase> FromJsonText(std::string_view text,
                                                         const std::string& origin);
  // The file at path, or nothing (logged) when it cannot be read or parsed.
  static std::shared_ptr<WorldMenuDatabase> LoadFile(const std::string& path);
};
