#pragma once
// Reading a GameID field of an authored JSON object, by member name or number. Depends on
// game/json_fields.h, whose reader knows the other identifiers but not this one.

#include <nlohmann/json_fwd.hpp>

#include "common/game_id.h"
#include "game/json_fields.h"

// object is the one fields reads; a missing key keeps field, a wrong type or an unknown name
// is logged and keeps it.
void ReadGameIDField(JsonFields& fields, const nlohmann::json& object, const char* key,
                     GameID& field);
