#pragma once
// FindHideInHierarchyObjects: a developer tool: the key H lists every object of the loaded
// scenes and clears the flags of those hidden from the authoring tools' object list or
// inspector. Depends on DeviceInput (the key), the scene runtime and the device's build kind;
// it does nothing outside debug builds.

#include <string>

#include "platform/runtime/component.h"

namespace plat {
class Object;
}

class FindHideInHierarchyObjects : public plat::Component {
 public:
  // The text of one object in the log: its name and its kind.
  static std::string ObjectText(const plat::Object& object);
  // Lists and reveals at once (what the key does).
  void RevealHiddenObjects();

 protected:
  void Awake() override;
  void Update() override;
};
