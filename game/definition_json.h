#pragma once
// Reading the authored records of the game world (template slots, world templates) from JSON.
// Depends on nlohmann-json, the records of game/ and the definition readers of common/.
//
// Field names are the records' own. A missing field keeps the record's default; a field of the
// wrong type is logged and keeps the default; an unknown field is logged as a remark.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "common/cible_definition_json.h"
#include "game/cible_position.h"
#include "game/world_controller_data.h"

// From a parsed JSON object; a value that is no object is logged and gives the defaults.
// context names the record in log lines.
CiblePosition CiblePositionFromJson(const nlohmann::json& object,
                                    const std::string& context = "CiblePosition");
WorldControllerData WorldControllerDataFromJson(
    const nlohmann::json& object, const std::string& context = "WorldControllerData");

// From JSON text; text that does not parse, or is no object, is logged and gives nothing.
std::optional<WorldControllerData> WorldControllerDataFromJsonText(std::string_view text);
