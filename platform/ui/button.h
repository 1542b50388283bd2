#pragma once
// Button: an interface control that calls its click handlers when tapped. Depends on
// PointerHandler, InputEvent and CanvasGroup (a group that is not interactable mutes it).

#include "platform/input/input_event.h"
#include "platform/runtime/component.h"
#include "platform/ui/pointer_handler.h"

namespace plat {

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  InputEvent<> onClick;

  bool IsInteractable() const;
  void OnPointerClick(const PointerEvent&) override;
};

}  // namespace plat
