#pragma once
// PointerTarget: what lets touch input find an object under a finger: a hit test in screen
// pixels, the world point under a screen point in the object's plane, and a draw order.
// Depends on the runtime's math types; Collider2D (world objects) and the interface's
// graphics implement it next to Component.

#include "platform/runtime/math.h"

namespace plat {

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual bool HitsScreenPoint(Vector2 screen) const = 0;
  // The world point under the screen point, in the plane the object lies in.
  virtual Vector3 ScreenToWorld(Vector2 screen) const = 0;
  // Of several targets under a finger the highest order is on top; equal orders go by the
  // order of the scene (the later object is on top).
  virtual int PointerOrder() const { return 0; }
};

}  // namespace plat
