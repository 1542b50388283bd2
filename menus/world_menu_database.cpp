#include "menus/world_menu_database.h"

#include <nlohmann/json.hpp>

#include "common/json_fields.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"

std::shared_ptr<WorldMenuDatabase> WorldMenuDatabase::FromJsonText(std::string_view text,
                                                                   const std::string& origin) {
  const std::optional<nlohmann::json> object = JsonFields::ParseObject(text, "catalogue des mondes " + origin);
  if (!object) return nullptr;
  const nlohmann::json& parsed = *object;
  auto database = std::make_shared<WorldMenuDatabase>();
  JsonFields fields(parsed, origin);
  fields.Read("currentGameID", database->currentGameID);
  std::vector<WorldMenuDefinition> entries;
  fields.ReadObjects<WorldMenuDefinition>("worldMenus", entries, WorldMenuDefinitionFromJson);
  std::string notes;  // room for the authors' notes, unused
  fields.Read("notes", notes);
  fields.WarnUnreadKeys();
  database->worldMenus.reserve(entries.size());
  for (WorldMenuDefinition& entry : entries) {
    database->worldMenus.push_back(std::make_shared<WorldMenuDefinition>(std::move(entry)));
  }
  return database;
}

std::shared_ptr<WorldMenuDatabase> WorldMenuDatabase::LoadFile(const std::string& path) {
  const std::optional<std::string> text = plat::ReadWholeFile(path);
  if (!text) return nullptr;
  return FromJsonText(*text, path);
}
