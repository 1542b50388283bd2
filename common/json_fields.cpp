/*
 * Copies the fields of one JSON object into a caller's variables, leaving a variable untouched
 * when its key is absent or its value does not fit. Each Read looks its key up through Find, which
 * also remembers it, then converts the value and either assigns it or logs the mismatch.
 * WarnUnreadKeys compares the object's keys with the remembered ones, so it belongs after the last
 * Read. The JSON object is borrowed, not copied, and must outlive the reader.
 */
#include "common/json_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/runtime/log.h"

namespace {

// A JSON number as a finite float, or nothing.
std::optional<float> AsFloat(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // Checked before narrowing, since a double beyond float's range has no defined conversion: 1e39
  // is refused here.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
    return std::nullopt;
  }
  return static_cast<float>(number);
}

// A JSON number that is a whole number within 64-bit range, or nothing (3.0 counts as 3).
std::optional<int64_t> AsWhole(const nlohmann::json& value) {
  // Tested first because is_number_integer is true for unsigned numbers too, and reading
  // 18446744073709551615 as int64_t would wrap to -1.
  if (value.is_number_unsigned()) {
    const uint64_t number = value.get<uint64_t>();
    if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // NaN fails the first test, as it differs from itself, and infinity the second. The limit lies
    // just under 2^53, so every whole number let through is exact; 3.5 is refused.
    if (std::trunc(number) != number || std::fabs(number) > 9.0e15) return std::nullopt;
    return static_cast<int64_t>(number);
  }
  return std::nullopt;
}

std::optional<int32_t> AsInt32(const nlohmann::json& value) {
  const std::optional<int64_t> number = AsWhole(value);
  // Range is checked on the 64-bit value, so 3000000000 is refused instead of wrapping to
  // -1294967296.
  if (!number || *number < std::numeric_limits<int32_t>::min() ||
      *number > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(*number);
}

// The unnamed pointer only selects the overload, as return types cannot; ReadEnum passes null and
// nothing dereferences it. Another enumeration needs both functions here and a Read overload.
std::optional<GameWorldID> EnumFromName(std::string_view name, const GameWorldID*) {
  return GameWorldIDFromString(name);
}
std::optional<GameWorldID> EnumFromNumber(int64_t value, const GameWorldID*) {
  return GameWorldIDFromInt(value);
}
std::optional<CibleDefinitionID> EnumFromName(std::string_view name, const CibleDefinitionID*) {
  return CibleDefinitionIDFromString(name);
}
std::optional<CibleDefinitionID> EnumFromNumber(int64_t value, const CibleDefinitionID*) {
  return CibleDefinitionIDFromInt(value);
}
std::optional<GameID> EnumFromName(std::string_view name, const GameID*) {
  return GameIDFromString(name);
}
std::optional<GameID> EnumFromNumber(int64_t value, const GameID*) { return GameIDFromInt(value); }

}  // namespace

JsonFields::JsonFields(const nlohmann::json& object, std::string context)
    : _context(std::move(context)) {
  if (object.is_object()) {
    _object = &object;
  } else {
    // Uses the member, because the parameter has been moved from. _object stays null, so later
    // lookups find nothing and fields keep their values.
    plat::Log::Error("Attention: " + _context + " n'est pas un objet JSON (" +
                     std::string(object.type_name()) + "), valeurs par défaut gardées");
  }
}

const nlohmann::json* JsonFields::Find(std::string_view key) {
  // Recorded before any return, so a key whose value has the wrong type is not reported again as
  // unknown.
  _readKeys.emplace_back(key);
  if (_object == nullptr) return nullptr;
  const auto it = _object->find(key);
  if (it == _object->end()) return nullptr;
  // The pointer leads into the borrowed object. An explicit JSON null is found as well, so the
  // readers log it as a wrong type rather than treat it as absent.
  return &*it;
}

void JsonFields::WrongType(std::string_view key, std::string_view expected,
                           const nlohmann::json& found) {
  plat::Log::Error("Attention: " + _context + "." + std::string(key) + " : " +
                   std::string(expected) + " attendu, " + std::string(found.type_name()) +
                   " trouvé, valeur par défaut gardée");
}

void JsonFields::LogSkippedElement(const std::string& elementContext, std::string_view expected,
                                   const nlohmann::json& found) {
  plat::Log::Error("Attention: " + elementContext + " : " + std::string(expected) +
                   " attendu, " + std::string(found.type_name()) + " trouvé, élément ignoré");
}

void JsonFields::Read(std::string_view key, int32_t& field) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) return;
  if (const auto number = AsInt32(*value)) {
    field = *number;
  } else {
    WrongType(key, "un entier 32 bits", *value);
  }
}

void JsonFields::Read(std::string_view key, float& field) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) return;
  if (const auto number = AsFloat(*value)) {
    field = *number;
  } else {
    WrongType(key, "un nombre", *value);
  }
}

void JsonFields::Read(std::string_view key, bool& field) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) return;
  if (value->is_boolean()) {
    field = value->get<bool>();
  } else {
    WrongType(key, "un booléen", *value);
  }
}

void JsonFields::Read(std::string_view key, std::string& field) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) return;
  if (value->is_string()) {
    field = value->get<std::string>();
  } else {
    WrongType(key, "une chaîne", *value);
  }
}

void JsonFields::Read(std::string_view key, std::vector<std::string>& field) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) return;
  if (!value->is_array()) {
    WrongType(key, "une liste de chaînes", *value);
    return;
  }
  // Built aside and moved in at the end, so the list replaces the defaults rather than adding to
  // them: ["a", 5, "b"] gives a and b, and [] empties the field.
  std::vector<std::string> result;
  for (std::size_t i = 0; i < value->size(); ++i) {
    const nlohmann::json& element = (*value)[i];
    if (element.is_string()) {
      result.push_back(element.get<std::string>());
    } else {
      LogSkippedElement(_context + "." + std::string(key) + "[" + std::to_string(i) + "]",
                        "une chaîne", element);
    }
  }
  field = std::move(result);
}

void JsonFields::Read(std::string_view key, plat::Vector2& field) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) return;
  std::optional<float> x;
  std::optional<float> y;
  // The exact size refuses [1, 2, 3] or a stray third key whole; WarnUnreadKeys would not see the
  // latter, as it checks top-level keys only.
  if (value->is_array() && value->size() == 2) {
    x = AsFloat((*value)[0]);
    y = AsFloat((*value)[1]);
  } else if (value->is_object() && value->size() == 2 && value->contains("x") &&
             value->contains("y")) {
    x = AsFloat((*value)["x"]);
    y = AsFloat((*value)["y"]);
  }
  if (x && y) {
    field = plat::Vector2{*x, *y};
  } else {
    WrongType(key, "deux nombres [x, y]", *value);
  }
}

void JsonFields::Read(std::string_view key, plat::Color& field) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) return;
  // Starting at 1 makes a colour without alpha opaque; a channel that is present but no number
  // becomes empty and fails the check below.
  std::optional<float> channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  bool shaped = false;
  if (value->is_array() && (value->size() == 3 || value->size() == 4)) {
    shaped = true;
    for (std::size_t i = 0; i < value->size(); ++i) channels[i] = AsFloat((*value)[i]);
  } else if (value->is_object() && value->contains("r") && value->contains("g") &&
             value->contains("b")) {
    shaped = true;
    const char* names[4] = {"r", "g", "b", "a"};
    for (std::size_t i = 0; i < 4; ++i) {
      if (value->contains(names[i])) channels[i] = AsFloat((*value)[names[i]]);
    }
    // A misspelt key such as alpha refuses the whole colour; otherwise it would pass unnoticed
    // with alpha at 1.
    for (const auto& item : value->items()) {
      if (item.key() != "r" && item.key() != "g" && item.key() != "b" && item.key() != "a") {
        shaped = false;
      }
    }
  }
  // Values on a 0 to 255 scale fail here: [255, 0, 0] is logged and the field kept.
  const bool valid = shaped && std::all_of(std::begin(channels), std::end(channels),
                                           [](const std::optional<float>& channel) {
                                             return channel && *channel >= 0.0f &&
                                                    *channel <= 1.0f;
                                           });
  if (valid) {
    field = plat::Color{*channels[0], *channels[1], *channels[2], *channels[3]};
  } else {
    WrongType(key, "une couleur [r, g, b(, a)] de 0 à 1", *value);
  }
}

template <typename E>
void JsonFields::ReadEnum(std::string_view key, E& field, std::string_view typeName) {
  const nlohmann::json* value = Find(key);
  if (value == nullptr) return;
  std::optional<E> member;
  if (value->is_string()) {
    // Text is looked up by name only, so "100" in quotes matches no member while the number 100
    // does for GameWorldID.
    member = EnumFromName(value->get_ref<const std::string&>(), static_cast<const E*>(nullptr));
  } else if (const auto number = AsWhole(*value)) {
    member = EnumFromNumber(*number, static_cast<const E*>(nullptr));
  } else {
    WrongType(key, std::string("un ") + std::string(typeName) + " (nom ou nombre)", *value);
    return;
  }
  if (member) {
    field = *member;
  } else {
    // The replace handler keeps the log call from throwing on a string with invalid UTF-8, as the
    // default handler would.
    plat::Log::Error("Attention: " + _context + "." + std::string(key) + " : " +
                     value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                     " n'est pas un " + std::string(typeName) + ", valeur par défaut gardée");
  }
}

void JsonFields::Read(std::string_view key, GameWorldID& field) {
  ReadEnum(key, field, "GameWorldID");
}

void JsonFields::Read(std::string_view key, CibleDefinitionID& field) {
  ReadEnum(key, field, "CibleDefinitionID");
}

void JsonFields::Read(std::string_view key, GameID& field) { ReadEnum(key, field, "GameID"); }

void JsonFields::WarnUnreadKeys() const {
  if (_object == nullptr) return;
  for (const auto& item : _object->items()) {
    if (std::find(_readKeys.begin(), _readKeys.end(), item.key()) == _readKeys.end()) {
      plat::Log::Warning("Remarque: champ inconnu " + _context + "." + item.key() + " ignoré");
    }
  }
}

std::optional<nlohmann::json> JsonFields::ParseObject(std::string_view text, std::string_view what) {
  // With exceptions off, bad or empty text comes back as a discarded value, which must be tested
  // before any use.
  nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded()) {
    plat::Log::Error("Erreur: JSON illisible pour " + std::string(what));
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    plat::Log::Error("Erreur: JSON de " + std::string(what) + " : un objet attendu, " +
                     std::string(parsed.type_name()) + " trouvé");
    return std::nullopt;
  }
  return parsed;
}
