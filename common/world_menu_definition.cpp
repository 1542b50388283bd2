/*
 * Builds one catalogue entry by handing its field list to the shared JSON record reader.
 */
#include "common/world_menu_definition.h"

#include <nlohmann/json.hpp>

#include "common/json_fields.h"

WorldMenuDefinition WorldMenuDefinitionFromJson(const nlohmann::json& object,
                                                const std::string& context) {
  return JsonFields::ReadRecord<WorldMenuDefinition>(
      object, context, [](JsonFields& fields, WorldMenuDefinition& record) {
        // Keys and fields alternate and are read pair by pair; a key missing from this list is
        // logged as unknown.
        fields.Read("gameWorldID", record.gameWorldID, "isDemo", record.isDemo, "sprite", record.sprite,
                    "strSound", record.strSound, "title", record.title, "externalGameID", record.externalGameID,
                    "externalGameNotLocked", record.externalGameNotLocked, "worlds", record.worlds);
      });
}
