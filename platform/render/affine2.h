#pragma once
// Affine2: a 2D affine map (rotation, scale, shear, translation) as a 2x3 matrix.
// Depends on render_math.h; draw items and cameras compose these to reach pixels.

#include "platform/render/render_math.h"

namespace plat {

class Affine2 {
 public:
  // Maps (x, y) to (a x + b y + tx, c x + d y + ty).
  float a = 1, b = 0, tx = 0;
  float c = 0, d = 1, ty = 0;

  static Affine2 Identity() { return {}; }
  static Affine2 Translation(Vector2 t);
  static Affine2 Scale(Vector2 s);
  // Counter-clockwise about the view axis (y up).
  static Affine2 RotationDegrees(float degrees);
  // Scale first, then rotation, then translation.
  static Affine2 FromTRS(Vector2 position, float rotationDegrees, Vector2 scale);

  Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  // Applies the linear part only (a direction, not a point).
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  // False (and the identity) when the map squashes the plane to a line or a point.
  bool Inverse(Affine2& out) const;

  // (this * o)(p) == this(o(p)).
  Affine2 operator*(const Affine2& o) const;
};

}  // namespace plat
