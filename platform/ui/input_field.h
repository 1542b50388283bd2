#pragma once
// InputField: a one-line text entry: a tap focuses it, typed text goes in (up to the limit),
// Backspace removes the last character, Return ends the edit, and so does a finger going down
// anywhere else. While focused it holds the device's text entry (the window's keyboard).
// Depends on PointerHandler, TouchInput (fingers elsewhere),
// DeviceInput (typed text and keys), TextLabel (shows the text) and InputEvent.

#include <string>

#include "platform/input/input_event.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/ui/pointer_handler.h"

namespace plat {

class InputField : public Component, public PointerHandler {
 public:
  ObjectRef textObject;      // carries the TextLabel that shows the text
  int characterLimit = 0;    // code points; 0 = none
  bool interactable = true;
  InputEvent<const std::string&> onValueChanged;
  InputEvent<const std::string&> onEndEdit;

  const std::string& Text() const { return _text; }
  // Raises onValueChanged when the text changes, unless notify is clear (a value set by code).
  void SetText(const std::string& utf8, bool notify = true);
  bool IsFocused() const { return _focused; }
  void Focus();
  void EndEdit();

  void OnPointerClick(const PointerEvent&) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Show();
  std::string _text;
  bool _focused = false;
  int _fingerDownHandler = 0;
};

}  // namespace plat
