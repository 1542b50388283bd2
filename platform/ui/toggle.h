#pragma once
// Toggle: an on/off interface control; a tap flips it, its check mark shows only when on.
// Depends on PointerHandler, InputEvent and CanvasGroup.

#include "platform/input/input_event.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/ui/pointer_handler.h"

namespace plat {

class Toggle : public Component, public PointerHandler {
 public:
  bool interactable = true;
  ObjectRef checkMark;  // shown while on
  InputEvent<bool> onValueChanged;

  bool IsOn() const { return _isOn; }
  // Raises onValueChanged only when the value changes (and notify is set).
  void SetIsOn(bool on, bool notify = true);
  void OnPointerClick(const PointerEvent&) override;

 protected:
  void Start() override;

 private:
  bool _isOn = false;
};

}  // namespace plat
