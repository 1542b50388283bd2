/*
 * Turns a JSON number or name into an enum member and writes the caller's field only when the
 * value is recognised.
 */
#include "menus/game_id_json.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/runtime/log.h"

void ReadGameIDField(JsonFields& fields, const nlohmann::json& object, const char* key,
                     GameID& field) {
  // contains is tested first because the const operator[] must not be given a missing key.
  const bool isNumber = object.is_object() && object.contains(key) && object[key].is_number();
  std::optional<GameID> member;
  std::string given;
  if (isNumber) {
    // Stays -1 if the read fails, so the lookup below has a defined value.
    int32_t number = -1;
    fields.Read(key, number);  // logs a number that is no 32-bit integer
    member = GameIDFromInt(number);
    given = object[key].dump();
  } else {
    fields.Read(key, given);
    if (given.empty()) return;  // missing, or of a wrong type (already logged)
    member = GameIDFromString(given);
  }
  if (member) {
    field = *member;
  } else {
    plat::Log::Error("Attention: " + fields.Context() + "." + key + " : " + given +
                     " n'est pas un GameID, valeur par défaut gardée");
  }
}
