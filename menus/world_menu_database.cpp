/*
 * Turns the catalogue's JSON text into a database object, field by field. Loading from a path
 * reads the whole file and then hands the text to the same parser, so both ways in treat equal
 * text alike.
 */
#include "menus/world_menu_database.h"

#include "common/json_fields.h"
#include "platform/runtime/file_util.h"

std::shared_ptr<WorldMenuDatabase> WorldMenuDatabase::FromJsonText(std::string_view text,
                                                                   const std::string& origin) {
  return JsonFields::ReadFileRecord<WorldMenuDatabase>(
      text, "catalogue des mondes " + origin, origin, [](JsonFields& fields, WorldMenuDatabase& database) {
        fields.Read("currentGameID", database.currentGameID);
        fields.ReadSharedObjects<WorldMenuDefinition>("worldMenus", database.worldMenus, WorldMenuDefinitionFromJson);
      });
}

std::shared_ptr<WorldMenuDatabase> WorldMenuDatabase::LoadFile(const std::string& path) {
  const std::optional<std::string> text = plat::ReadWholeFile(path);
  // An unreadable file ends here, before any parsing.
  if (!text) return nullptr;
  return FromJsonText(*text, path);
}
