#pragma once
// SettingsLadder: reads the authored quality ladder (content/settings/quality_ladder.json) into
// the levels the quality manager steps through. Depends on settings_definition.h, common/'s
// JSON field reader and the content folder.
//
// File: {"levels": [{"resolutionFactor": 0.75, "engineQualitySettings": "Low" | "Medium" |
// "High", "targetFrameRate": "Default" | "Force30" | "Force60", "isLowMemoryDeviceOk": true}]},
// lowest level first. A missing field keeps the level's default; a wrong or unknown value is
// logged and keeps it too, so a level is never dropped and the indexes stored in the profiles
// keep their meaning.

#include <string>
#include <string_view>
#include <vector>

#include "profiles/settings_definition.h"

class SettingsLadder {
 public:
  // The levels of a ladder text; text that is no JSON object, or has no "levels" list, is
  // logged (origin names it) and gives no level.
  static std::vector<SettingsDefinitionPtr> FromJson(std::string_view text, const std::string& origin);
  // The authored ladder under the content folder; no level, with a log line, when unreadable.
  static std::vector<SettingsDefinitionPtr> LoadAuthored();
  // Paths::ContentPath() + "/settings/quality_ladder.json".
  static std::string AuthoredPath();
};
