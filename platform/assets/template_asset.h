#pragma once
// TemplateAsset: a registered builder of a scene-object tree (a world, a card figure), loaded
// by key and instantiated under a parent. Depends on resources.h for the builder's signature.

#include <string>

#include "platform/runtime/resources.h"

namespace plat {

class Object;

class TemplateAsset {
 public:
  TemplateAsset(std::string key, Resources::Builder builder)
      : _key(std::move(key)), _builder(std::move(builder)) {}

  const std::string& Key() const { return _key; }
  // Builds one instance under parent (a root of the active scene without one). nullptr, with
  // an error line, when the builder makes nothing.
  Object* Instantiate(Object* parent = nullptr) const;

 private:
  std::string _key;
  Resources::Builder _builder;
};

}  // namespace plat
