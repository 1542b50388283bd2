/*
 * Turns the JSON text of the quality ladder into a list of levels, in file order. LoadAuthored
 * reads the file and hands its text to FromJson, which builds one level per element of "levels"
 * through LevelFromJson. A bad value is logged and leaves that field at its default, while an
 * unreadable file or a missing list gives an empty ladder.
 */
#include "profiles/settings_ladder.h"

#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "common/json_fields.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"

namespace {

// The member of a name table, or nothing when the name is not in it.
template <typename E, std::size_t N>
std::optional<E> FromName(const std::string& name, const std::pair<const char*, E> (&table)[N]) {
  // The match is exact and case-sensitive: "High" is found, "high" is not.
  for (const auto& [member, value] : table)
    if (name == member) return value;
  return std::nullopt;
}

constexpr std::pair<const char*, SettingsDefinitionEngineQualitySettings> kQualityNames[] = {
    {"Low", SettingsDefinitionEngineQualitySettings::Low},
    {"Medium", SettingsDefinitionEngineQualitySettings::Medium},
    {"High", SettingsDefinitionEngineQualitySettings::High}};

constexpr std::pair<const char*, SettingsDefinitionTargetFrameRate> kFrameRateNames[] = {
    {"Default", SettingsDefinitionTargetFrameRate::Default},
    {"Force30", SettingsDefinitionTargetFrameRate::Force30},
    {"Force60", SettingsDefinitionTargetFrameRate::Force60}};

template <typename E, std::size_t N>
void ReadName(JsonFields& fields, const char* key, E& field, const std::pair<const char*, E> (&table)[N]) {
  std::string name;
  fields.Read(key, name);
  // A name still empty after the read leaves the field as it was, with no message from here.
  if (name.empty()) return;
  if (std::optional<E> value = FromName(name, table)) {
    field = *value;
    return;
  }
  plat::Log::Error("Erreur: " + fields.Context() + "." + key + " : valeur inconnue \"" + name + "\"");
}

SettingsDefinitionPtr LevelFromJson(const nlohmann::json& object, const std::string& context) {
  auto level = std::make_shared<SettingsDefinition>();
  JsonFields fields(object, context);
  // Starts from the default 1.0, so a factor the read leaves alone passes the check below; 0 or
  // -0.5 is logged and the level keeps 1.0.
  float factor = level->resolutionFactor;
  fields.Read("resolutionFactor", factor);
  // A factor that is not above 0 would ask the screen for no pixels at all.
  if (factor > 0.0f)
    level->resolutionFactor = factor;
  else
    plat::Log::Error("Erreur: " + context + ".resolutionFactor doit être au-dessus de 0");
  ReadName(fields, "engineQualitySettings", level->engineQualitySettings, kQualityNames);
  ReadName(fields, "targetFrameRate", level->targetFrameRate, kFrameRateNames);
  fields.Read("isLowMemoryDeviceOk", level->isLowMemoryDeviceOk);
  fields.WarnUnreadKeys();
  return level;
}

}  // namespace

// An empty result can also come from an empty "levels" array, which logs nothing here, so callers
// can't tell it from a failure.
std::vector<SettingsDefinitionPtr> SettingsLadder::FromJson(std::string_view text, const std::string& origin) {
  std::optional<nlohmann::json> root = JsonFields::ParseObject(text, origin);
  if (!root) return {};
  const auto levels = root->find("levels");
  // The end test comes first because the iterator may not be dereferenced when the key is absent.
  if (levels == root->end() || !levels->is_array()) {
    plat::Log::Error("Erreur: " + origin + " : pas de liste \"levels\"");
    return {};
  }
  std::vector<SettingsDefinitionPtr> ladder;
  for (std::size_t i = 0; i < levels->size(); ++i) {
    // With origin "a.json", the third level is reported as "a.json.levels[2]".
    const std::string context = origin + ".levels[" + std::to_string(i) + "]";
    // JsonFields logs a level that is no object and reads it as all defaults: the level stays,
    // so the levels after it keep their indexes.
    ladder.push_back(LevelFromJson((*levels)[i], context));
  }
  return ladder;
}

std::string SettingsLadder::AuthoredPath() { return plat::Paths::ContentPath() + "/settings/quality_ladder.json"; }

std::vector<SettingsDefinitionPtr> SettingsLadder::LoadAuthored() {
  const std::string path = AuthoredPath();
  const std::optional<std::string> text = plat::ReadWholeFile(path);
  if (!text) {
    plat::Log::Error("Erreur: échelle de qualité illisible : " + path);
    return {};
  }
  // The path serves as origin, so messages about the content name the file.
  return FromJson(*text, path);
}
