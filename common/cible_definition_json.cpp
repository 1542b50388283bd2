/*
 * Turns authored JSON into animation and target records. Each reader passes JsonFields::ReadRecord
 * a function that pairs field names with members; a target goes through the animation fields
 * first, then its own, and each animation in the list goes through
 * AnimDefinitionAnimationFromJson. The text entry point parses first and then uses the same object
 * reader.
 */
#include "common/cible_definition_json.h"

#include <nlohmann/json.hpp>

#include "common/json_fields.h"

namespace {

// The fields AnimDefinition adds, shared by its own reader and by CibleDefinition's.
void ReadAnimDefinitionFields(JsonFields& fields, AnimDefinition& record) {
  fields.Read("frames", record.frames);
  // Each element of the list is read by the function given here, so nested animations follow the
  // same rules as one read alone.
  fields.ReadObjects<AnimDefinitionAnimation>("animations", record.animations,
                                              AnimDefinitionAnimationFromJson);
}
}  // namespace

AnimDefinitionAnimation AnimDefinitionAnimationFromJson(const nlohmann::json& object,
                                                        const std::string& context) {
  return JsonFields::ReadRecord<AnimDefinitionAnimation>(
      object, context, [](JsonFields& fields, AnimDefinitionAnimation& record) {
        // Names and members alternate; each name must stay directly before its own member, or a
        // value lands in the wrong field.
        fields.Read("actionName", record.actionName, "startFrame", record.startFrame, "endFrame", record.endFrame,
                    "nextAction", record.nextAction, "dxdy", record.dxdy, "ds", record.ds, "delay", record.delay,
                    "isFlip", record.isFlip, "isCanNotStart", record.isCanNotStart, "sound", record.sound);
      });
}

AnimDefinition AnimDefinitionFromJson(const nlohmann::json& object, const std::string& context) {
  return JsonFields::ReadRecord<AnimDefinition>(object, context, ReadAnimDefinitionFields);
}

CibleDefinition CibleDefinitionFromJson(const nlohmann::json& object,
                                        const std::string& context) {
  return JsonFields::ReadRecord<CibleDefinition>(object, context, [](JsonFields& fields, CibleDefinition& record) {
    // CibleDefinition derives from AnimDefinition, so the shared reader fills its frames and
    // animations directly.
    ReadAnimDefinitionFields(fields, record);
    // Without a "videoID" the record keeps 0, and VideoScreenController::TakeTarget then refuses
    // the target.
    fields.Read("id", record.id, "gameWorldID", record.gameWorldID, "idVariation", record.idVariation,
                "hasSound", record.hasSound, "hasSoundVariation", record.hasSoundVariation,
                "listeSoundsAnimVariation", record.listeSoundsAnimVariation,
                "isSoundSynchroWithAnimation", record.isSoundSynchroWithAnimation,
                "isSimultaneousSounds", record.isSimultaneousSounds, "nbInfos", record.nbInfos,
                "isNomAuPluriel", record.isNomAuPluriel, "pluriel", record.pluriel,
                "bobbleAnchorPoint", record.bobbleAnchorPoint, "hasBobbleHead", record.hasBobbleHead,
                "videoID", record.videoID);
  });
}

std::optional<CibleDefinition> CibleDefinitionFromJsonText(std::string_view text) {
  const std::optional<nlohmann::json> parsed = JsonFields::ParseObject(text, "CibleDefinition");
  // Only text that yields no object gives nothing; an object with missing or mistyped fields still
  // gives a record.
  if (!parsed) return std::nullopt;
  return CibleDefinitionFromJson(*parsed);
}
