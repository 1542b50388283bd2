/*
 * Keeps a control's on/off value and its check mark in step, for clicks and calls alike.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/canvas_group.h"

namespace plat {

void Toggle::Start() {
  if (Object* mark = checkMark.Get()) mark->SetActive(_isOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
  // Done before the equality test, so even an unchanged value puts the mark right.
  if (Object* mark = checkMark.Get()) mark->SetActive(on);
  if (on == _isOn) return;
  _isOn = on;
  if (notify) onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (interactable && CanvasGroup::IsInteractable(GetObject())) SetIsOn(!_isOn);
}

}  // namespace plat
