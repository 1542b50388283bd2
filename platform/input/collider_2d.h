#pragma once
// Collider2D: a box or a circle in an object's own units, for finding world objects under a
// finger. Depends on PointerTarget and TouchInput (the world camera); hit tests are done in
// the object's local space, so scale and rotation of the object and its parents apply.

#include <vector>

#include "platform/input/pointer_target.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

namespace plat {

enum class ColliderShape { Box, Circle };

class Collider2D : public Component, public PointerTarget {
 public:
  ColliderShape shape = ColliderShape::Box;
  Vector2 offset;          // centre, local units
  Vector2 size{1, 1};      // box
  float radius = 0.5f;     // circle
  int sortingOrder = 0;    // the PointerOrder

  // Edges count as inside.
  bool OverlapPoint(Vector2 world) const;
  // Every enabled collider of an active object holding the point, in scene order.
  static std::vector<Collider2D*> OverlapPointAll(Vector2 world);

  bool HitsScreenPoint(Vector2 screen) const override;
  Vector3 ScreenToWorld(Vector2 screen) const override;
  int PointerOrder() const override { return sortingOrder; }
};

}  // namespace plat
