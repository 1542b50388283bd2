#pragma once
// Transform: an object's local position, rotation about the view axis and scale, and the
// world values composed through its parents. Depends on math.h and the owning Object.

#include "platform/runtime/math.h"

namespace plat {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : _owner(owner) {}

  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p) { _localPosition = p; }
  // Rotation about the view (z) axis in degrees, counter-clockwise.
  float LocalRotation() const { return _localRotation; }
  void SetLocalRotation(float degrees) { _localRotation = degrees; }
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 s) { _localScale = s; }

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  // Product of the scales along the parent chain (rotation ignored).
  Vector3 LossyScale() const;

  // Maps a point given in this transform's local space to world space, and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Object& GetObject() const { return _owner; }

 private:
  Object& _owner;
  Vector3 _localPosition;
  float _localRotation = 0;
  Vector3 _localScale{1, 1, 1};
};

}  // namespace plat
