#pragma once
// Color32 and Color: one pixel as four 8-bit channels or as four floats in 0..1.
// Depends on nothing; the pixel arrays, codecs and the resize all speak these two types.

#include <cstdint>

namespace plat {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  friend bool operator==(const Color32&, const Color32&) = default;
};

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  friend bool operator==(const Color&, const Color&) = default;
};

// Each channel divided by 255.
Color ToColor(Color32 color);
// Each channel clamped to 0..1, scaled by 255 and rounded to the nearest step.
Color32 ToColor32(Color color);
// a + (b - a) * t per channel; t is not clamped.
Color Lerp(Color a, Color b, float t);

}  // namespace plat
