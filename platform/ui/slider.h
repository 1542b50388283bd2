#pragma once
// Slider: a horizontal interface control whose value follows the finger along its rectangle.
// Depends on PointerHandler, RectTransform (its own and the fill's) and InputEvent.
//
// The fill's right anchor and the handle's anchors are set to the value's fraction.

#include "platform/input/input_event.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/ui/pointer_handler.h"

namespace plat {

class Slider : public Component, public PointerHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  ObjectRef fill;    // an element stretched from the left to the value
  ObjectRef handle;  // an element placed at the value
  InputEvent<float> onValueChanged;

  float Value() const { return _value; }
  // Clamped (and rounded with wholeNumbers); raises onValueChanged when it changes.
  void SetValue(float value, bool notify = true);
  float NormalizedValue() const;

  void OnPointerDown(const PointerEvent& e) override;
  bool TakesDrags() const override { return true; }
  void OnDrag(const PointerEvent& e) override;

 private:
  void FollowFinger(Vector2 screen);
  void UpdateVisuals();
  float _value = 0;
};

}  // namespace plat
