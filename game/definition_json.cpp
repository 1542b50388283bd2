#include "game/definition_json.h"

#include <nlohmann/json.hpp>

#include "game/json_fields.h"
#include "platform/runtime/log.h"

namespace {

// The fields AnimDefinition adds, shared by its own reader and by CibleDefinition's.
void ReadAnimDefinitionFields(JsonFields& fields, AnimDefinition& record) {
  fields.Read("frames", record.frames);
  fields.ReadObjects<AnimDefinitionAnimation>("animations", record.animations,
                                              AnimDefinitionAnimationFromJson);
}


}  // namespace

AnimDefinitionAnimation AnimDefinitionAnimationFromJson(const nlohmann::json& object,
                                                        const std::string& context) {
  AnimDefinitionAnimation record;
  JsonFields fields(object, context);
  fields.Read("actionName", record.actionName);
  fields.Read("startFrame", record.startFrame);
  fields.Read("endFrame", record.endFrame);
  fields.Read("nextAction", record.nextAction);
  fields.Read("dxdy", record.dxdy);
  fields.Read("ds", record.ds);
  fields.Read("delay", record.delay);
  fields.Read("isFlip", record.isFlip);
  fields.Read("isCanNotStart", record.isCanNotStart);
  fields.Read("sound", record.sound);
  fields.WarnUnreadKeys();
  return record;
}

AnimDefinition AnimDefinitionFromJson(const nlohmann::json& object, const std::string& context) {
  AnimDefinition record;
  JsonFields fields(object, context);
  ReadAnimDefinitionFields(fields, record);
  fields.WarnUnreadKeys();
  return record;
}

CibleDefinition CibleDefinitionFromJson(const nlohmann::json& object,
                                        const std::string& context) {
  CibleDefinition record;
  JsonFields fields(object, context);
  ReadAnimDefinitionFields(fields, record);
  fields.Read("id", record.id);
  fields.Read("gameWorldID", record.gameWorldID);
  fields.Read("idVariation", record.idVariation);
  fields.Read("hasSound", record.hasSound);
  fields.Read("hasSoundVariation", record.hasSoundVariation);
  fields.Read("listeSoundsAnimVariation", record.listeSoundsAnimVariation);
  fields.Read("isSoundSynchroWithAnimation", record.isSoundSynchroWithAnimation);
  fields.Read("isSimultaneousSounds", record.isSimultaneousSounds);
  fields.Read("nbInfos", record.nbInfos);
  fields.Read("isNomAuPluriel", record.isNomAuPluriel);
  fields.Read("pluriel", record.pluriel);
  fields.Read("bobbleAnchorPoint", record.bobbleAnchorPoint);
  fields.Read("hasBobbleHead", record.hasBobbleHead);
  fields.Read("videoID", record.videoID);
  fields.WarnUnreadKeys();
  return record;
}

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

std::optional<CibleDefinition> CibleDefinitionFromJsonText(std::string_view text) {
  const std::optional<nlohmann::json> parsed = JsonFields::ParseObject(text, "CibleDefinition");
  if (!parsed) return std::nullopt;
  return CibleDefinitionFromJson(*parsed);
}

std::optional<WorldControllerData> WorldControllerDataFromJsonText(std::string_view text) {
  const std::optional<nlohmann::json> parsed = JsonFields::ParseObject(text, "WorldControllerData");
  if (!parsed) return std::nullopt;
  return WorldControllerDataFromJson(*parsed);
}
