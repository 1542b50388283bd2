/*
 * Passes a tap on to the click handlers only while the button itself and the canvas groups around
 * it allow it.
 */
#include "platform/ui/button.h"

#include "platform/runtime/object.h"
#include "platform/ui/canvas_group.h"

namespace plat {

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::IsInteractable(GetObject());
}

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) onClick.Raise();
}

}  // namespace plat
