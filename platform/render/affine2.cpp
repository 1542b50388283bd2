/*
 * Builds 2D maps from translation, scale and rotation, chains them by matrix product and inverts
 * them. FromTRS relies on the product applying its right operand first.
 */
#include "platform/render/affine2.h"

#include <cmath>
#include <numbers>

namespace plat {

Affine2 Affine2::Translation(Vector2 t) {
  Affine2 m;
  m.tx = t.x;
  m.ty = t.y;
  return m;
}

Affine2 Affine2::Scale(Vector2 s) {
  Affine2 m;
  m.a = s.x;
  m.d = s.y;
  return m;
}

Affine2 Affine2::RotationDegrees(float degrees) {
  // Exact quarter turns keep pixel-aligned sprites pixel-aligned.
  float cs = 1, sn = 0;
  const double turns = degrees / 90.0;
  if (turns == std::floor(turns)) {
    static constexpr float kCos[4] = {1, 0, -1, 0};
    static constexpr float kSin[4] = {0, 1, 0, -1};
    // The remainder keeps the sign of turns, so 4 is added to index the tables: -90 degrees gives
    // -1, then 3 (cos 0, sin -1); 450 gives 5, then 1.
    const int q = ((static_cast<long long>(turns) % 4) + 4) % 4;
    cs = kCos[q];
    sn = kSin[q];
  } else {
    const double r = degrees * std::numbers::pi / 180.0;
    cs = static_cast<float>(std::cos(r));
    sn = static_cast<float>(std::sin(r));
  }
  Affine2 m;
  m.a = cs;
  m.b = -sn;
  m.c = sn;
  m.d = cs;
  return m;
}

Affine2 Affine2::FromTRS(Vector2 position, float rotationDegrees, Vector2 scale) {
  return Translation(position) * RotationDegrees(rotationDegrees) * Scale(scale);
}

bool Affine2::Inverse(Affine2& out) const {
  // Doubles limit the rounding loss when the two products nearly cancel.
  const double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
  // A uniform scale of 1e-7 has determinant 1e-14 and counts as not invertible; NaN and infinity
  // are caught too.
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) {
    out = Identity();
    return false;
  }
  const double inv = 1.0 / det;
  // Built apart from out, so out may be this same object.
  Affine2 r;
  r.a = static_cast<float>(d * inv);
  r.b = static_cast<float>(-b * inv);
  r.c = static_cast<float>(-c * inv);
  r.d = static_cast<float>(a * inv);
  r.tx = static_cast<float>((static_cast<double>(b) * ty - static_cast<double>(d) * tx) * inv);
  r.ty = static_cast<float>((static_cast<double>(c) * tx - static_cast<double>(a) * ty) * inv);
  out = r;
  return true;
}

// Order matters: Translation by 3 times Scale by 2 takes 1 to 5, the reverse takes it to 8.
Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.a = a * o.a + b * o.c;
  r.b = a * o.b + b * o.d;
  r.tx = a * o.tx + b * o.ty + tx;
  r.c = c * o.a + d * o.c;
  r.d = c * o.b + d * o.d;
  r.ty = c * o.tx + d * o.ty + ty;
  return r;
}

}  // namespace plat
