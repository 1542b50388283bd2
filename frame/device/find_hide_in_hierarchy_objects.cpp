/*
 * Makes hidden scene objects visible again when H is pressed. Awake switches the component off
 * outside debug builds; otherwise Update polls the key and calls RevealHiddenObjects, which can
 * also be called directly. Log lines are the only output besides the cleared flags.
 */
#include "frame/device/find_hide_in_hierarchy_objects.h"

#include <vector>

#include "platform/input/device_input.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

// How a list of scene objects reads in the log.
constexpr const char* kCollectionText = "Object[]";

}  // namespace

std::string FindHideInHierarchyObjects::ObjectText(const plat::Object& object) {
  return object.Name() + " (Object)";
}

void FindHideInHierarchyObjects::Awake() {
  if (!plat::Device::Info().isDebugBuild) SetEnabled(false);  // a developer tool only
}

void FindHideInHierarchyObjects::Update() {
  const plat::DeviceInput* input = plat::DeviceInput::Current();
  if (input && input->GetKeyDown(plat::Key::H)) RevealHiddenObjects();
}

void FindHideInHierarchyObjects::RevealHiddenObjects() {
  const std::vector<plat::Object*> all = plat::Runtime::Current().ObjectsInOrder(true);
  plat::Log::Info(std::string("**** ") + kCollectionText + " : " + std::to_string(all.size()));
  int count = 0;
  for (plat::Object* object : all) {
    const plat::HideFlags flags = object->GetHideFlags();
    // Only an exact match with one of the two values counts; an object with another flag value is
    // left as it is.
    if (flags != plat::HideFlags::HideInHierarchy && flags != plat::HideFlags::HideInInspector) continue;
    // Numbers the revealed objects from 1, while the size logged above covers the whole list.
    ++count;
    object->SetHideFlags(plat::HideFlags::None);
    plat::Log::Info("**** foundObject: " + ObjectText(*object) + " : foundObject Name: " + object->Name() +
                    " - Count: " + std::to_string(count));
  }
}
