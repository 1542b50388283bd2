#include "common/world_menu_definition.h"

#include <nlohmann/json.hpp>

#include "common/json_fields.h"

WorldMenuDefinition WorldMenuDefinitionFromJson(const nlohmann::json& object,
                                                const std::string& context) {
  WorldMenuDefinition record;
  JsonFields fields(object, context);
  fields.Read("gameWorldID", record.gameWorldID);
  fields.Read("isDemo", record.isDemo);
  fields.Read("sprite", record.sprite);
  fields.Read("strSound", record.strSound);
  fields.Read("title", record.title);
  fields.Read("externalGameID", record.externalGameID);
  fields.Read("externalGameNotLocked", record.externalGameNotLocked);
  fields.Read("worlds", record.worlds);
  fields.WarnUnreadKeys();
  return record;
}
