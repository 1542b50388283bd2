#pragma once
// JsonFields: reads one authored JSON object's fields into a record, logging wrong types.
// Depends on nlohmann-json for the object and common/ for the ids it converts.

// A missing field keeps the record's default; a field of the wrong type is logged and keeps it.

#include <cstdint>
#include <functional>
#include <memory>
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

  // A record read from one object: readFields reads its fields, then the keys it left unread
  // are reported.
  template <typename T>
  static T ReadRecord(const nlohmann::json& object, const std::string& context,
                      const std::function<void(JsonFields&, T&)>& readFields) {
    T record;
    JsonFields fields(object, context);
    readFields(fields, record);
    fields.WarnUnreadKeys();
    return record;
  }

  // An authored file whose top object is one record (a database): nothing when the text is no
  // JSON object (logged, naming `what`); else a new record whose fields `readFields` reads from
  // it (origin naming it in log lines), "notes" (room for the authors' remarks) skipped and the
  // keys left unread reported.
  template <typename T>
  static std::shared_ptr<T> ReadFileRecord(std::string_view text, std::string_view what, const std::string& origin,
                                           const std::function<void(JsonFields&, T&)>& readFields) {
    const std::optional<nlohmann::json> object = ParseObject(text, what);
    if (!object) return nullptr;
    auto record = std::make_shared<T>();
    JsonFields fields(*object, origin);
    readFields(fields, *record);
    std::string notes;
    fields.Read("notes", notes);
    fields.WarnUnreadKeys();
    return record;
  }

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
  // Several fields at once: Read("a", record.a, "b", record.b, ...), each as above.
  template <typename Field, typename... KeysAndFields>
    requires(sizeof...(KeysAndFields) > 0)
  void Read(std::string_view key, Field& field, KeysAndFields&... keysAndFields) {
    Read(key, field);
    Read(keysAndFields...);
  }

  // A list of objects, each read by readElement with its own context; an element that is no
  // object is logged and left out. False when the object held no such list.
  template <typename T>
  bool ReadObjects(std::string_view key, std::vector<T>& field,
                   const std::function<T(const nlohmann::json&, const std::string&)>& readElement) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return false;
    if (!value->is_array()) {
      WrongType(key, "une liste", *value);
      return false;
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
    return true;
  }

  // The same list, each record held by a shared pointer (a database's records).
  template <typename T, typename Pointer>
  void ReadSharedObjects(std::string_view key, std::vector<Pointer>& field,
                         const std::function<T(const nlohmann::json&, const std::string&)>& readElement) {
    std::vector<T> records;
    if (!ReadObjects<T>(key, records, readElement)) return;
    field.clear();
    field.reserve(records.size());
    for (T& record : records) field.push_back(std::make_shared<T>(std::move(record)));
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
