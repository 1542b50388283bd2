/*
 * Answers whether a world or screen point lies in a collider; screen points go through the current
 * TouchInput to world units first, then through the same local-space test.
 */
#include "platform/input/collider_2d.h"

#include <cmath>

#include "platform/input/touch_input.h"
#include "platform/runtime/runtime.h"

namespace plat {

bool Collider2D::OverlapPoint(Vector2 world) const {
  Vector3 local = GetTransform().InverseTransformPoint({world.x, world.y, 0});
  const float dx = local.x - offset.x, dy = local.y - offset.y;
  // Comparing squares needs no root: with radius 0.5, dx 0.3 and dy 0.4 lie on the edge.
  if (shape == ColliderShape::Circle) return dx * dx + dy * dy <= radius * radius;
  return std::fabs(dx) <= size.x * 0.5f && std::fabs(dy) <= size.y * 0.5f;
}

std::vector<Collider2D*> Collider2D::OverlapPointAll(Vector2 world) {
  std::vector<Collider2D*> out;
  if (!Runtime::HasCurrent()) return out;
  for (Collider2D* c : Runtime::Current().FindObjectsOfType<Collider2D>())
    if (c->Enabled() && c->OverlapPoint(world)) out.push_back(c);
  return out;
}

bool Collider2D::HitsScreenPoint(Vector2 screen) const {
  Vector3 w = ScreenToWorld(screen);
  return OverlapPoint({w.x, w.y});
}

Vector3 Collider2D::ScreenToWorld(Vector2 screen) const {
  TouchInput* input = TouchInput::Current();
  // Without a touch input the pixel position itself serves as the world point.
  Vector2 w = input ? input->ScreenToWorld(screen) : screen;
  return {w.x, w.y, GetTransform().Position().z};
}

}  // namespace plat
