#pragma once
// Resources: built-in bundles (prefabs) registered by name and instantiated synchronously
// under an optional parent. Depends on object.h.

#include <functional>
#include <string>

namespace plat {

class Object;

class Resources {
 public:
  // The builder creates the bundle's root object (under parent when given) and returns it.
  using Builder = std::function<Object*(Object* parent)>;
  static void Register(const std::string& name, Builder builder);
  static bool Has(const std::string& name);
  // nullptr and an error line when nothing is registered under the name.
  static Object* Instantiate(const std::string& name, Object* parent = nullptr);
  static void Clear();
};

}  // namespace plat
