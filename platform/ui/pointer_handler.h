#pragma once
// PointerHandler: what an interface control answers when a finger presses, drags or lifts
// over it. Depends on the math types; UiEventSystem calls it, controls implement it next to
// Component.

#include "platform/runtime/math.h"

namespace plat {

struct PointerEvent {
  int finger = 0;
  Vector2 position;       // screen pixels
  Vector2 pressPosition;  // where the finger went down
  Vector2 delta;          // since the previous report
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // Lifted over the element it went down on, without having dragged.
  virtual void OnPointerClick(const PointerEvent&) {}
  // Only for handlers that take drags: a finger moved more than the drag threshold.
  virtual bool TakesDrags() const { return false; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace plat
