/*
 * Forwards a component's requests to its object and that object's runtime, which runs the
 * lifecycle hooks and routines.
 */
#include "platform/runtime/component.h"

#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace plat {

// Refs share this token, so they can still read it after the component is gone.
Component::~Component() { _life->alive = false; }

Transform& Component::GetTransform() const { return _object->GetTransform(); }

const std::string& Component::Name() const { return _object->Name(); }

bool Component::IsActiveAndEnabled() const {
  return _enabled && !_destroyed && _object && _object->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // On an inactive object only the flag changes and no hook runs here.
  if (!_object || !_object->ActiveInHierarchy()) return;
  if (enabled)
    _object->_runtime.AwakeAndEnable(this);
  else
    _object->_runtime.CallDisable(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return _object->_runtime.StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  // A handle without a state is ignored.
  if (auto state = handle.State()) _object->_runtime.StopRoutine(state);
}

void Component::StopAllRoutines() { _object->_runtime.StopAllRoutines(this); }

}  // namespace plat
