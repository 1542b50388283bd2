/*
 * Reads typed members out of a parsed JSON object, with one sticky failure flag per reader. A
 * typed read asks Member for the value, checks its type, and writes the caller's variable only
 * after the whole value has passed. Refusals go through WrongType or Reject to FailWith, which
 * logs the first one and clears _ok; from then on Member returns nothing, so later reads fall
 * through and return false. ParseObject comes before all this and turns text into an object or a
 * null value without throwing.
 */
#include "platform/net/json_reader.h"

#include <limits>

#include "platform/runtime/log.h"

namespace plat {

namespace {

// Signed and unsigned storage are compared apart, since nlohmann-json keeps a parsed non-negative
// number as unsigned. Read as long long, 9223372036854775808 would turn negative and pass the
// range check; compared unsigned, it is refused. For int, 3000000000 exceeds 2147483647 and is
// refused too.
template <class Int>
bool FitsInteger(const nlohmann::json& value, Int& out) {
  if (value.is_number_unsigned()) {
    const auto v = value.get<unsigned long long>();
    if (v > static_cast<unsigned long long>(std::numeric_limits<Int>::max())) return false;
    out = static_cast<Int>(v);
    return true;
  }
  const auto v = value.get<long long>();
  if (v < static_cast<long long>(std::numeric_limits<Int>::min()) ||
      v > static_cast<long long>(std::numeric_limits<Int>::max())) {
    return false;
  }
  out = static_cast<Int>(v);
  return true;
}

// Tells two failures apart: false with outOfRange unset is a wrong type (2.0 is one, being stored
// as floating point), false with it set is an integer that does not fit Int. out changes only on
// success.
template <class Int>
bool ReadInteger(const nlohmann::json& value, Int& out, bool& outOfRange) {
  outOfRange = false;
  if (!value.is_number_integer()) return false;
  if (FitsInteger(value, out)) return true;
  outOfRange = true;
  return false;
}

}  // namespace

// Only a reference to the object is kept, so the object must outlive the reader.
JsonReader::JsonReader(const nlohmann::json& object, std::string what) : _object(object), _what(std::move(what)) {}

const nlohmann::json* JsonReader::Member(std::string_view name) const {
  if (!_ok || !_object.is_object()) return nullptr;
  const auto it = _object.find(name);
  if (it == _object.end() || it->is_null()) return nullptr;
  return &*it;
}

bool JsonReader::FailWith(std::string text) {
  if (_ok) Log::Warning(text);
  _ok = false;
  return false;
}

bool JsonReader::WrongType(std::string_view name, std::string_view expected, const nlohmann::json& found) {
  return FailWith("JSON " + _what + ": \"" + std::string(name) + "\" should be " + std::string(expected) +
                  ", found " + found.type_name());
}

bool JsonReader::Reject(std::string_view name, std::string_view reason) {
  return FailWith("JSON " + _what + ": \"" + std::string(name) + "\" refused: " + std::string(reason));
}

bool JsonReader::Read(std::string_view name, int& value) {
  const nlohmann::json* member = Member(name);
  // An absent or null member gives true and keeps the caller's value; an earlier failure gives
  // false.
  if (!member) return _ok;
  int read = 0;
  bool outOfRange = false;
  if (ReadInteger(*member, read, outOfRange)) {
    value = read;
    return true;
  }
  if (outOfRange) return Reject(name, "integer out of range");
  return WrongType(name, "an integer", *member);
}

bool JsonReader::Read(std::string_view name, long long& value) {
  const nlohmann::json* member = Member(name);
  if (!member) return _ok;
  long long read = 0;
  bool outOfRange = false;
  if (ReadInteger(*member, read, outOfRange)) {
    value = read;
    return true;
  }
  if (outOfRange) return Reject(name, "integer out of range");
  return WrongType(name, "an integer", *member);
}

bool JsonReader::Read(std::string_view name, bool& value) {
  const nlohmann::json* member = Member(name);
  if (!member) return _ok;
  if (!member->is_boolean()) return WrongType(name, "true or false", *member);
  value = member->get<bool>();
  return true;
}

bool JsonReader::Read(std::string_view name, double& value) {
  const nlohmann::json* member = Member(name);
  if (!member) return _ok;
  if (!member->is_number()) return WrongType(name, "a number", *member);
  value = member->get<double>();
  return true;
}

bool JsonReader::Read(std::string_view name, float& value) {
  // Starting from the current value lets an absent member pass through the double overload and
  // come back unchanged.
  double read = value;
  if (!Read(name, read)) return false;
  value = static_cast<float>(read);
  return true;
}

bool JsonReader::Read(std::string_view name, std::string& value) {
  const nlohmann::json* member = Member(name);
  if (!member) return _ok;
  if (!member->is_string()) return WrongType(name, "a string", *member);
  value = member->get<std::string>();
  return true;
}

bool JsonReader::ReadList(std::string_view name, std::vector<int>& values) {
  const nlohmann::json* member = Member(name);
  if (!member) return _ok;
  if (!member->is_array()) return WrongType(name, "a list", *member);
  // Collected apart, so a bad element leaves the caller's list as it was; an empty array does
  // replace it with an empty list.
  std::vector<int> read;
  for (size_t i = 0; i < member->size(); ++i) {
    const std::string elementName = std::string(name) + "[" + std::to_string(i) + "]";
    int item = 0;
    bool outOfRange = false;
    // A null element is a wrong type here, unlike a null member, which counts as absent.
    if (!ReadInteger((*member)[i], item, outOfRange)) {
      if (outOfRange) return Reject(elementName, "integer out of range");
      return WrongType(elementName, "an integer", (*member)[i]);
    }
    read.push_back(item);
  }
  values = std::move(read);
  return true;
}

bool JsonReader::ReadList(std::string_view name, std::vector<std::string>& values) {
  const nlohmann::json* member = Member(name);
  if (!member) return _ok;
  if (!member->is_array()) return WrongType(name, "a list", *member);
  std::vector<std::string> read;
  for (size_t i = 0; i < member->size(); ++i) {
    if (!(*member)[i].is_string()) {
      return WrongType(std::string(name) + "[" + std::to_string(i) + "]", "a string", (*member)[i]);
    }
    read.push_back((*member)[i].get<std::string>());
  }
  values = std::move(read);
  return true;
}

nlohmann::json JsonReader::ParseObject(std::string_view text, std::string_view what) {
  // With exceptions off, malformed text, empty text included, comes back as a discarded value.
  nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    Log::Warning("JSON " + std::string(what) + ": malformed text (" + std::to_string(text.size()) +
                 " bytes), nothing read");
    return nullptr;
  }
  if (!parsed.is_object()) {
    Log::Warning("JSON " + std::string(what) + ": not an object, nothing read");
    return nullptr;
  }
  return parsed;
}

}  // namespace plat
