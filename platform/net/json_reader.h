#pragma once
// JsonReader: maps the members of a JSON object onto a plain record, field by field.
// Depends on nlohmann-json (parsing) and the log (every refusal says why).

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace plat {

// Rules: a member that is absent (or null) keeps the field's current value; a member of the
// wrong type, or an integer out of range, fails the reader. The first failure is logged and
// every later Read does nothing and returns false. Use MapOnto to read a whole record: the
// fields are read into a copy, which replaces the record only when nothing failed.
class JsonReader {
 public:
  // `what` names the object in log lines, e.g. "online parameters".
  JsonReader(const nlohmann::json& object, std::string what);

  bool Ok() const { return _ok; }
  const std::string& What() const { return _what; }

  bool Read(std::string_view name, int& value);
  bool Read(std::string_view name, long long& value);
  bool Read(std::string_view name, bool& value);
  bool Read(std::string_view name, float& value);
  bool Read(std::string_view name, double& value);
  bool Read(std::string_view name, std::string& value);
  bool ReadList(std::string_view name, std::vector<int>& values);
  bool ReadList(std::string_view name, std::vector<std::string>& values);

  // A list of records: every element must be an object; each starts as a default T and is
  // filled by readFields(JsonReader&, T&). The list is replaced only when all elements read.
  template <class T, class ReadFields>
  bool ReadList(std::string_view name, std::vector<T>& values, ReadFields readFields);

  // A nested record, filled by readFields(JsonReader&, T&) in place of the current value.
  template <class T, class ReadFields>
  bool ReadObject(std::string_view name, T& value, ReadFields readFields);

  // Lets a caller refuse a value it read (an enumeration out of range, ...). Logged.
  bool Reject(std::string_view name, std::string_view reason);

  // Parses text as one JSON object; a null json when the text is malformed or holds
  // something other than an object (logged).
  static nlohmann::json ParseObject(std::string_view text, std::string_view what);

  // Parses text and applies readFields(JsonReader&, Record&) to a copy of record, which
  // replaces record only when parsing and every field succeeded.
  template <class Record, class ReadFields>
  static bool MapOnto(std::string_view text, Record& record, ReadFields readFields, std::string_view what);
  // The same for an object parsed already.
  template <class Record, class ReadFields>
  static bool MapObject(const nlohmann::json& object, Record& record, ReadFields readFields, std::string_view what);

 private:
  // The member, or nullptr when absent/null or the reader has failed already.
  const nlohmann::json* Member(std::string_view name) const;
  bool WrongType(std::string_view name, std::string_view expected, const nlohmann::json& found);
  bool FailWith(std::string text);

  const nlohmann::json& _object;
  std::string _what;
  bool _ok = true;
};

template <class T, class ReadFields>
bool JsonReader::ReadList(std::string_view name, std::vector<T>& values, ReadFields readFields) {
  const nlohmann::json* member = Member(name);
  if (!member) return _ok;
  if (!member->is_array()) return WrongType(name, "a list", *member);
  std::vector<T> read;
  read.reserve(member->size());
  for (size_t i = 0; i < member->size(); ++i) {
    const nlohmann::json& element = (*member)[i];
    const std::string elementName = std::string(name) + "[" + std::to_string(i) + "]";
    if (!element.is_object()) return WrongType(elementName, "an object", element);
    JsonReader child(element, _what + "." + elementName);
    T item{};
    readFields(child, item);
    if (!child.Ok()) return _ok = false;
    read.push_back(std::move(item));
  }
  values = std::move(read);
  return true;
}

template <class T, class ReadFields>
bool JsonReader::ReadObject(std::string_view name, T& value, ReadFields readFields) {
  const nlohmann::json* member = Member(name);
  if (!member) return _ok;
  if (!member->is_object()) return WrongType(name, "an object", *member);
  JsonReader child(*member, _what + "." + std::string(name));
  T copy = value;
  readFields(child, copy);
  if (!child.Ok()) return _ok = false;
  value = std::move(copy);
  return true;
}

template <class Record, class ReadFields>
bool JsonReader::MapOnto(std::string_view text, Record& record, ReadFields readFields, std::string_view what) {
  const nlohmann::json object = ParseObject(text, what);
  if (!object.is_object()) return false;
  return MapObject(object, record, readFields, what);
}

template <class Record, class ReadFields>
bool JsonReader::MapObject(const nlohmann::json& object, Record& record, ReadFields readFields,
                           std::string_view what) {
  if (!object.is_object()) {
    JsonReader failed(object, std::string(what));
    return failed.FailWith("JSON " + std::string(what) + ": not an object, nothing read");
  }
  JsonReader reader(object, std::string(what));
  Record copy = record;
  readFields(reader, copy);
  if (!reader.Ok()) return false;
  record = std::move(copy);
  return true;
}

}  // namespace plat
