#pragma once
// Reading the authored animation and target definitions from JSON. Depends on nlohmann-json and
// the records of common/.
//
// Field names are the records' own. A missing field keeps the record's default; a field of the
// wrong type is logged and keeps the default; an unknown field is logged as a remark.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "common/anim_definition.h"
#include "common/anim_definition_animation.h"
#include "common/cible_definition.h"

// From a parsed JSON object; a value that is no object is logged and gives the defaults.
// context names the record in log lines.
AnimDefinitionAnimation AnimDefinitionAnimationFromJson(
    const nlohmann::json& object, const std::string& context = "AnimDefinitionAnimation");
AnimDefinition AnimDefinitionFromJson(const nlohmann::json& object,
                                      const std::string& context = "AnimDefinition");
CibleDefinition CibleDefinitionFromJson(const nlohmann::json& object,
                                        const std::string& context = "CibleDefinition");

// From JSON text; text that does not parse, or is no object, is logged and gives nothing.
std::optional<CibleDefinition> CibleDefinitionFromJsonText(std::string_view text);
