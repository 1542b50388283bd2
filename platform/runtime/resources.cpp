/*
 * Maps names to builder functions in a process-wide registry; Instantiate looks up a name and
 * returns whatever object its builder makes under the given parent.
 */
#include "platform/runtime/resources.h"

#include <map>

#include "platform/runtime/log.h"

namespace plat {
namespace {

std::map<std::string, Resources::Builder>& Registry() {
  static std::map<std::string, Resources::Builder> registry;
  return registry;
}

}  // namespace

// Registering a name again replaces its earlier builder; objects already built are not touched.
void Resources::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool Resources::Has(const std::string& name) { return Registry().count(name) > 0; }

Object* Resources::Instantiate(const std::string& name, Object* parent) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Log::Error("Resources: nothing built in under the name " + name);
    return nullptr;
  }
  return it->second(parent);
}

void Resources::Clear() { Registry().clear(); }

}  // namespace plat
