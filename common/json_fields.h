#pragma once
// JsonFields: reads one authored JSON object's fields into a record, logging wrong types.
// Depends on nlohmann-json for the object and common/ for the ids it converts.

// A missing field keeps the record's default; a field of the wrong type is logged and keeps it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/cible_definition_id.h"
#include "common/game_id.h"
#include "common/game_world_id.h"
#include "platform/image/color.h"
#include "platform/runtime/math.h"

class JsonFields {
 public:
  // context names the record in log lines, e.g. "WorldControllerData.ciblesZoneGauche[2]".
  // A value that is not an object logs once and reads as an empty object.
  JsonFields(const nlohmann::json& object, std::string context);

  // The object of an authored JSON text; nothing, with a log line naming what, when the text
  // is no JSON or no object.
  static std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view what);

  const std::string& Context() const { return _context; }

  void Read(std::string_view key, int32_t& field);
  void Read(std::string_view key, float& field);
  void Read(std::string_view key, bool& field);
  void Read(std::string_view key, std::string& field);
  // A list of strings; an element that is no string is logged and left out.
  void Read(std::string_view key, std::vector<std::string>& field);
  // [x, y] or {"x": .., "y": ..}.
  void Read(std::string_view key, plat::Vector2& field);
  // [r, g, b], [r, g, b, a] or {"r": .., "g": .., "b": .., "a": ..}; channels from 0 to 1.
  void Read(std::string_view key, plat::Color& field);
  // The member name ("dino") or its number (100).
  void Read(std::string_view key, GameWorldID& field);
  void Read(std::string_view key, CibleDefinitionID& field);
  void Read(std::string_view key, GameID& field);

  // A list of objects, each read by readElement with its own context; an element that is no
  // object is logged and left out.
  template <typename T>
  void ReadObjects(std::string_view key, std::vector<T>& field,
                   const std::function<T(const nlohmann::json&, const std::string&)>& readElement) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return;
    if (!value->is_array()) {
      WrongType(key, "une liste", *value);
      return;
    }
    std::vector<T> result;
    for (std::size_t i = 0; i < value->size(); ++i) {
      const nlohmann::json& element = (*value)[i];
      const std::string elementContext = _context + "." + std::string(key) + "[" +
                                         std::to_string(i) + "]";
      if (!element.is_object()) {
        LogSkippedElement(elementContext, "un objet", element);
        continue;
      }
      result.push_back(readElement(element, elementContext));
    }
    field = std::move(result);
  }

  // Logs every key of the object that no Read asked for (a misspelt field name, most often).
  void WarnUnreadKeys() const;

 private:
  const nlohmann::json* Find(std::string_view key);
  void WrongType(std::string_view key, std::string_view expected, const nlohmann::json& found);
  void LogSkippedElement(const std::string& elementContext, std::string_view expected,
                         const nlohmann::json& found);
  template <typename E>
  void ReadEnum(std::string_view key, E& field, std::string_view typeName);

  const nlohmann::json* _object = nullptr;
  std::string _context;
  std::vector<std::string> _readKeys;
};
