#include "common/cible_definition_json.h"

#include <nlohmann/json.hpp>

#include "common/json_fields.h"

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

std::optional<CibleDefinition> CibleDefinitionFromJsonText(std::string_view text) {
  const std::optional<nlohmann::json> parsed = JsonFields::ParseObject(text, "CibleDefinition");
  if (!parsed) return std::nullopt;
  return CibleDefinitionFromJson(*parsed);
}
