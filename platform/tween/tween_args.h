#pragma once
// TweenArgs: the parameter table a tween is started with: named numbers, flags, names,
// vectors and scene objects. Depends on the runtime's Object (held by Ref) and the log.
//
// Keys are compared without regard to case ("easeType" and "easetype" are one key). Integers
// and doubles are stored as floats. Reading a key with the wrong kind of value logs a warning
// and gives the default.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/runtime/math.h"
#include "platform/runtime/object.h"

namespace plat {

using TweenValue = std::variant<float, bool, std::string, Vector3, ObjectRef>;

// One value as written in a table; converts from the usual literal types.
struct TweenArg {
  TweenValue value;
  TweenArg(float v) : value(v) {}
  TweenArg(double v) : value(static_cast<float>(v)) {}
  TweenArg(int v) : value(static_cast<float>(v)) {}
  TweenArg(bool v) : value(v) {}
  TweenArg(const char* v) : value(std::string(v ? v : "")) {}
  TweenArg(std::string v) : value(std::move(v)) {}
  TweenArg(std::string_view v) : value(std::string(v)) {}
  TweenArg(Vector3 v) : value(v) {}
  TweenArg(Vector2 v) : value(Vector3{v.x, v.y, 0}) {}
  TweenArg(Object* o) : value(o ? o->GetRef() : ObjectRef()) {}
};

class TweenArgs {
 public:
  TweenArgs() = default;
  TweenArgs(std::initializer_list<std::pair<std::string_view, TweenArg>> entries);

  // Sets (or replaces) a key; returns the table for chaining.
  TweenArgs& Set(std::string_view key, TweenArg value);
  bool Has(std::string_view key) const;
  const TweenValue* Find(std::string_view key) const;

  float Float(std::string_view key, float fallback) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string String(std::string_view key, const std::string& fallback = {}) const;
  std::optional<Vector3> Vector(std::string_view key) const;
  // The object given under the key; null when absent, destroyed or not an object.
  Object* ObjectArg(std::string_view key) const;

  // Keys in the order they were first set, lower case.
  std::vector<std::string> Keys() const;

 private:
  std::vector<std::pair<std::string, TweenValue>> _entries;
};

}  // namespace plat
