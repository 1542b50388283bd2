/*
 * Fills slot and world records from JSON through the shared field reader. World text is parsed
 * first and then handed to the record reader, which uses the slot reader for the entries of its
 * four slot lists. Only the text entry point can return nothing; the object readers give a record
 * in every case.
 */
#include "game/definition_json.h"

#include <nlohmann/json.hpp>

#include "common/json_fields.h"
#include "platform/runtime/log.h"

CiblePosition CiblePositionFromJson(const nlohmann::json& object, const std::string& context) {
  return JsonFields::ReadRecord<CiblePosition>(object, context, [](JsonFields& fields, CiblePosition& record) {
    // Arguments go in pairs, a JSON key and then its destination. The keys are plain strings, so
    // renaming a member does not rename the key in the data.
    fields.Read("file", record.file, "position", record.position, "scale", record.scale, "rotation",
                record.rotation, "z", record.z, "isFlip", record.isFlip, "groupID", record.groupID, "camID",
                record.camID, "id", record.id, "plan", record.plan);
  });
}

WorldControllerData WorldControllerDataFromJson(const nlohmann::json& object,
                                                const std::string& context) {
  return JsonFields::ReadRecord<WorldControllerData>(
      object, context, [](JsonFields& fields, WorldControllerData& record) {
        fields.Read("gameWorldID", record.gameWorldID, "sonZoneGauche", record.sonZoneGauche, "sonZoneCentre",
                    record.sonZoneCentre, "sonZoneDroite", record.sonZoneDroite, "musicZoneGauche",
                    record.musicZoneGauche, "musicZoneCentre", record.musicZoneCentre, "musicZoneDroite",
                    record.musicZoneDroite);
        // The slot reader is passed along as a function, so a slot in a list follows the same
        // rules as one read by itself.
        fields.ReadObjects<CiblePosition>("ciblesZoneGauche", record.ciblesZoneGauche, CiblePositionFromJson);
        fields.ReadObjects<CiblePosition>("ciblesZoneCentre", record.ciblesZoneCentre, CiblePositionFromJson);
        fields.ReadObjects<CiblePosition>("ciblesZoneDroite", record.ciblesZoneDroite, CiblePositionFromJson);
        fields.ReadObjects<CiblePosition>("cameramenZoneAll", record.cameramenZoneAll, CiblePositionFromJson);
        fields.Read("backgroundColor", record.backgroundColor, "scaleFactor", record.scaleFactor);
      });
}

std::optional<WorldControllerData> WorldControllerDataFromJsonText(std::string_view text) {
  const std::optional<nlohmann::json> parsed = JsonFields::ParseObject(text, "WorldControllerData");
  // An empty object passes this test and yields a record of defaults.
  if (!parsed) return std::nullopt;
  return WorldControllerDataFromJson(*parsed);
}
