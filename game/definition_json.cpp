#include "game/definition_json.h"

#include <nlohmann/json.hpp>

#include "common/json_fields.h"
#include "platform/runtime/log.h"

CiblePosition CiblePositionFromJson(const nlohmann::json& object, const std::string& context) {
  CiblePosition record;
  JsonFields fields(object, context);
  fields.Read("file", record.file);
  fields.Read("position", record.position);
  fields.Read("scale", record.scale);
  fields.Read("rotation", record.rotation);
  fields.Read("z", record.z);
  fields.Read("isFlip", record.isFlip);
  fields.Read("groupID", record.groupID);
  fields.Read("camID", record.camID);
  fields.Read("id", record.id);
  fields.Read("plan", record.plan);
  fields.WarnUnreadKeys();
  return record;
}

WorldControllerData WorldControllerDataFromJson(const nlohmann::json& object,
                                                const std::string& context) {
  WorldControllerData record;
  JsonFields fields(object, context);
  fields.Read("gameWorldID", record.gameWorldID);
  fields.Read("sonZoneGauche", record.sonZoneGauche);
  fields.Read("sonZoneCentre", record.sonZoneCentre);
  fields.Read("sonZoneDroite", record.sonZoneDroite);
  fields.Read("musicZoneGauche", record.musicZoneGauche);
  fields.Read("musicZoneCentre", record.musicZoneCentre);
  fields.Read("musicZoneDroite", record.musicZoneDroite);
  fields.ReadObjects<CiblePosition>("ciblesZoneGauche", record.ciblesZoneGauche,
                                    CiblePositionFromJson);
  fields.ReadObjects<CiblePosition>("ciblesZoneCentre", record.ciblesZoneCentre,
                                    CiblePositionFromJson);
  fields.ReadObjects<CiblePosition>("ciblesZoneDroite", record.ciblesZoneDroite,
                                    CiblePositionFromJson);
  fields.ReadObjects<CiblePosition>("cameramenZoneAll", record.cameramenZoneAll,
                                    CiblePositionFromJson);
  fields.Read("backgroundColor", record.backgroundColor);
  fields.Read("scaleFactor", record.scaleFactor);
  fields.WarnUnreadKeys();
  return record;
}

std::optional<WorldControllerData> WorldControllerDataFromJsonText(std::string_view text) {
  const std::optional<nlohmann::json> parsed = JsonFields::ParseObject(text, "WorldControllerData");
  if (!parsed) return std::nullopt;
  return WorldControllerDataFromJson(*parsed);
}
