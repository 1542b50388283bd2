/*
 * Converts points, positions, rotations and scales between an object's local space and world space
 * by walking the chain of owning objects. Local to world applies scale, then rotation, then
 * translation at each level and hands the result to the parent; world to local undoes the same
 * steps in reverse, starting from the outermost ancestor. Nothing is cached, so each call costs
 * time in proportion to the depth.
 */
#include "platform/runtime/transform.h"

#include <cmath>
#include <numbers>

#include "platform/runtime/object.h"

namespace plat {
namespace {

Vector3 Rotate(Vector3 v, float degrees) {
  // Skips the trigonometry and its rounding. Otherwise (1, 0) turned by 90 degrees gives about (0,
  // 1), and z is unchanged.
  if (degrees == 0) return v;
  double r = degrees * std::numbers::pi / 180.0;
  double c = std::cos(r), s = std::sin(r);
  return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c), v.z};
}

}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p{local.x * _localScale.x, local.y * _localScale.y, local.z * _localScale.z};
  p = Rotate(p, _localRotation) + _localPosition;
  if (Object* parent = _owner.Parent()) return parent->GetTransform().TransformPoint(p);
  return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = world;
  if (Object* parent = _owner.Parent()) p = parent->GetTransform().InverseTransformPoint(p);
  p = Rotate(p - _localPosition, -_localRotation);
  // A zero scale has flattened that axis, so its local coordinate can't be recovered; 0 is
  // returned instead of infinity or NaN.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(p.x, _localScale.x), div(p.y, _localScale.y), div(p.z, _localScale.z)};
}

Vector3 Transform::Position() const {
  if (Object* parent = _owner.Parent()) return parent->GetTransform().TransformPoint(_localPosition);
  return _localPosition;
}

void Transform::SetPosition(Vector3 world) {
  if (Object* parent = _owner.Parent())
    _localPosition = parent->GetTransform().InverseTransformPoint(world);
  else
    _localPosition = world;
}

float Transform::Rotation() const {
  float r = _localRotation;
  // The sum isn't wrapped: 350 under a parent at 20 gives 370.
  for (Object* p = _owner.Parent(); p; p = p->Parent()) r += p->GetTransform().LocalRotation();
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  float parentRotation = 0;
  if (Object* parent = _owner.Parent()) parentRotation = parent->GetTransform().Rotation();
  _localRotation = worldDegrees - parentRotation;
}

Vector3 Transform::LossyScale() const {
  Vector3 s = _localScale;
  for (Object* p = _owner.Parent(); p; p = p->Parent()) {
    Vector3 ps = p->GetTransform().LocalScale();
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

}  // namespace plat
