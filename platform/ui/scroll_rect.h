#pragma once
// ScrollRect: a scroll view: its content element moves with a dragging finger inside a
// viewport. Depends on PointerHandler and RectTransform; the frame's unscaled time drives the
// elastic return.
//
// Clamped: the content never leaves its bounds. Elastic: while dragged it can be pulled past
// them, against a growing resistance (at most one viewport size); released, it springs back
// with the time constant `elasticity` seconds. Unrestricted: no bounds. Bounds: content
// larger than the viewport must cover it; smaller content sits at the viewport's left and top.

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/ui/pointer_handler.h"

namespace plat {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public PointerHandler {
 public:
  ObjectRef content;
  ObjectRef viewport;  // none: this object's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;

  bool TakesDrags() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

  // What must be added to the content's anchored position to bring it inside its bounds.
  Vector2 Overshoot() const;
  bool IsDragging() const { return _dragging; }

 protected:
  void LateUpdate() override;

 private:
  RectTransform* Content() const;
  RectTransform* View() const;
  float UnitsPerPixel() const;

  bool _dragging = false;
  Vector2 _startContent;
  Vector2 _startPointer;
};

}  // namespace plat
