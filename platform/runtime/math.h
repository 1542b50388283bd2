/*
 * Provides float vectors with value semantics, whose operators return new vectors and leave their
 * operands unchanged, plus two scalar helpers for blending and limiting.
 */
#pragma once
// Small vector and colour types shared by the whole platform layer.
// Depends on nothing.

#include <cmath>

namespace plat {

struct Vector2 {
  float x = 0;
  float y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Compares components exactly, with no tolerance, so results of float arithmetic that differ by
  // rounding are unequal.
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;
  constexpr Vector3() = default;
  // z may be left out, so a flat position can be written with two numbers.
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vector3&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
};

// t is not limited: Lerp(10, 20, 0.5) gives 15 and Lerp(10, 20, 1.5) gives 25. Pass t through
// Clamp01 to stay between a and b.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace plat
