/*
 * Searches one world's definitions by linear scan in authored order, comparing either the composed
 * asset name or the id and variation. A failed search logs an error and returns null, and null
 * entries are passed over. The lookups depend on dataAsArray alone, which FromJsonText fills
 * through the shared JSON field reader.
 */
#include "profiles/target_database.h"

#include <algorithm>
#include <cctype>

#include "common/cible_definition_json.h"
#include "common/json_fields.h"
#include "platform/runtime/log.h"

CibleDefinitionRef TargetDatabase::Get(const std::string& name) const {
  for (const CibleDefinitionRef& definition : dataAsArray) {
    if (definition && AssetName(*definition) == name) return definition;
  }
  plat::Log::Error("ATTENTION TargetDatabase NOM non trouvé :" + name);
  return nullptr;
}

CibleDefinitionRef TargetDatabase::GetByID(CibleDefinitionID id, int idVariation) const {
  for (const CibleDefinitionRef& definition : dataAsArray) {
    if (definition && definition->id == id && definition->idVariation == idVariation) {
      return definition;
    }
  }
  plat::Log::Error("ATTENTION TargetDatabase ID non trouvé :" + std::string(ToString(id)));
  return nullptr;
}

std::optional<std::string> TargetDatabase::GetStringVoiceInfo(CibleDefinitionID id,
                                                              int numInfo) const {
  // Only tests that variation 1 is present; a missing target therefore also leaves GetByID's error
  // line in the log.
  if (!GetByID(id, 1)) return std::nullopt;
  std::string name(ToString(id));
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name + "_info" + std::to_string(numInfo);
}

std::string TargetDatabase::AssetName(const CibleDefinition& definition) {
  return std::string(ToString(definition.id)) + std::to_string(definition.idVariation);
}

std::shared_ptr<TargetDatabase> TargetDatabase::FromJsonText(std::string_view text,
                                                             const std::string& origin) {
  return JsonFields::ReadFileRecord<TargetDatabase>(
      text, "base de cibles " + origin, origin, [](JsonFields& fields, TargetDatabase& database) {
        fields.Read("DataObjectPaths", database.DataObjectPaths);
        fields.ReadSharedObjects<CibleDefinition>("dataAsArray", database.dataAsArray, CibleDefinitionFromJson);
      });
}
