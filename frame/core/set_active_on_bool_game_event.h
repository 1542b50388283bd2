#pragma once
// SetActiveOnBoolGameEvent: shows or hides an object, and enables or disables a canvas, from
// a bool channel. Depends on game_event.h and the scene runtime.

#include <memory>

#include "frame/core/game_event.h"
#include "platform/runtime/component.h"

class SetActiveOnBoolGameEvent : public plat::Component {
 public:
  // Authored fields.
  std::shared_ptr<BoolGameEvent> _OnEvent;
  plat::ObjectRef _shownObject;
  plat::Ref<plat::Component> _canvas;
  bool _isInverseValue = false;

  void SetBool(bool value);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
