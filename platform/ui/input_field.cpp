/*
 * Keeps the edited text and the focus state, and passes changes on to the label and the listeners.
 * Focus takes the device's text entry and subscribes to finger presses; EndEdit gives both back,
 * whether Return, a press elsewhere or disabling ended the edit. While focused, Update sends typed
 * text and Backspace through SetText, so the limit and the change event apply to both.
 */
#include "platform/ui/input_field.h"

#include "platform/input/device_input.h"
#include "platform/input/touch_input.h"
#include "platform/text/utf8.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_label.h"

namespace plat {

void InputField::SetText(const std::string& utf8, bool notify) {
  std::u32string cps;
  Utf8::Decode(utf8, cps);
  // Cut by code points rather than bytes, so no character's encoding is split: a limit of 3 turns
  // "abcde" into "abc".
  if (characterLimit > 0 && static_cast<int>(cps.size()) > characterLimit)
    cps.resize(static_cast<size_t>(characterLimit));
  std::string clean = Utf8::Encode(cps);
  if (clean == _text) return;
  _text = clean;
  Show();
  if (notify) onValueChanged.Raise(_text);
}

void InputField::Show() {
  if (Object* o = textObject.Get())
    if (auto* label = o->GetComponent<TextLabel>()) label->text = _text;
}

void InputField::Focus() {
  if (!interactable) return;
  _focused = true;
  if (DeviceInput* input = DeviceInput::Current()) input->SetTextEntryActive(true);
  TouchInput* touch = TouchInput::Current();
  if (touch && _fingerDownHandler == 0)
    _fingerDownHandler = touch->fingerDown.Add(this, [this](const Finger& finger) {
      for (Graphic* graphic : GetObject().GetComponents<Graphic>())
        if (graphic->HitsScreenPoint(finger.screenPosition)) return;
      EndEdit();
    });
}

void InputField::EndEdit() {
  if (!_focused) return;
  // Cleared before onEndEdit is raised, so a listener that calls EndEdit again returns at once.
  _focused = false;
  if (DeviceInput* input = DeviceInput::Current()) input->SetTextEntryActive(false);
  if (_fingerDownHandler != 0) {
    if (TouchInput* touch = TouchInput::Current()) touch->fingerDown.Remove(_fingerDownHandler);
    _fingerDownHandler = 0;
  }
  onEndEdit.Raise(_text);
}

void InputField::OnPointerClick(const PointerEvent&) {
  if (CanvasGroup::IsInteractable(GetObject())) Focus();
}

void InputField::OnDisable() { EndEdit(); }

void InputField::Update() {
  if (!_focused) return;
  DeviceInput* input = DeviceInput::Current();
  if (!input) return;
  if (!input->TypedText().empty()) SetText(_text + input->TypedText());
  if (input->GetKeyDown(Key::Backspace) && !_text.empty()) {
    std::u32string cps;
    // Decoded first so that one press removes a whole code point, however many bytes it takes.
    Utf8::Decode(_text, cps);
    cps.pop_back();
    SetText(Utf8::Encode(cps));
  }
  if (input->GetKeyDown(Key::Return)) EndEdit();
}

}  // namespace plat
